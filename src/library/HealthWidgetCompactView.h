#pragma once

#include <QWidget>

namespace kestrova {

// Compact gauge of the share of warranties still running.
class HealthWidgetCompactView : public QWidget {
    Q_OBJECT

public:
    explicit HealthWidgetCompactView(int percentage = 0, QWidget *parent = nullptr);

    int percentage() const { return m_percentage; }
    void setPercentage(int percentage);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_percentage;
};

} // namespace kestrova
