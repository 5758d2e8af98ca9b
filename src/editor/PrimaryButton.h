#pragma once

#include <QPushButton>

namespace kestrova {

// The editor's main action: full width, white symbol and text on the green gradient,
// corners of radius 14, drawn dimmed while disabled.
class PrimaryButton : public QPushButton {
    Q_OBJECT
public:
    PrimaryButton(const QString &symbol, const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
};

} // namespace kestrova
