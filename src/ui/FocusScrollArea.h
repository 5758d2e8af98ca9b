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
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void updateRing();

    bool m_ringDrawn = false;
};

// Scrolls `area` to each control inside it that takes the focus, however the focus got there:
// the scroll area follows a Tab only when it started inside, not one that wrapped round from a
// bar outside it, nor Shift+Tab from the button below it.
void keepFocusInView(QScrollArea &area);

} // namespace kestrova
