#pragma once

#include <QAbstractButton>

namespace kestrova {

// The button that starts adding a warranty: a round floating button or a pill with a label.
class AddButtonView : public QAbstractButton {
    Q_OBJECT

public:
    enum class Style { Floating, Pill };

    explicit AddButtonView(Style style, QWidget *parent = nullptr);

    // Room around the button for its focus ring, which must stand out from the window, not
    // from the button's own green.
    static constexpr int kRingMargin = 4;

    Style style() const { return m_style; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateShadow();

    Style m_style;
};

} // namespace kestrova
