#pragma once

#include <QWidget>

#include <optional>

namespace kestrova {

// Compact gauge of the share of warranties still running.
class HealthWidgetCompactView : public QWidget {
    Q_OBJECT

public:
    explicit HealthWidgetCompactView(int percentage = 0, QWidget *parent = nullptr);

    // None while the warranties are still being read: the ring shows no share yet.
    std::optional<int> percentage() const { return m_percentage; }
    void setPercentage(std::optional<int> percentage);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<int> m_percentage;
};

} // namespace kestrova
