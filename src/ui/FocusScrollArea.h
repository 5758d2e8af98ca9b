#pragma once

#include <QScrollArea>

namespace kestrova {

// A scroll area that the keyboard scrolls when nothing inside it takes the focus (a page of
// charts): it keeps a thin margin around its content to ring itself while it has the focus.
class FocusScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit FocusScrollArea(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
};

} // namespace kestrova
