#pragma once

#include <QWidget>

namespace kestrova {

// Rings a view that draws no focus of its own (a PDF page) while the keyboard focus is in it:
// a transparent child laid over the view, which every click goes through.
class FocusRingOverlay : public QWidget {
    Q_OBJECT

public:
    explicit FocusRingOverlay(QWidget &target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool targetHasFocus() const;

    QWidget &m_target;
};

} // namespace kestrova
