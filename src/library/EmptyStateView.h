#pragma once

#include <QWidget>

namespace kestrova {

// Placeholder shown instead of the card grid when no warranty passes the filters.
class EmptyStateView : public QWidget {
    Q_OBJECT

public:
    explicit EmptyStateView(QWidget *parent = nullptr);

    static QString title();
    static QString subtitle();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kestrova
