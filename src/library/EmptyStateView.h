#pragma once

#include "library/EmptyStateText.h"

#include <QWidget>

namespace kestrova {

// Placeholder shown instead of the card grid when no warranty passes the filters.
class EmptyStateView : public QWidget {
    Q_OBJECT

public:
    explicit EmptyStateView(QWidget *parent = nullptr);

    const EmptyStateText &text() const { return m_text; }
    void setText(EmptyStateText text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EmptyStateText m_text = EmptyStateText::of(true, QString());
};

} // namespace kestrova
