#pragma once

#include <QGraphicsScene>
#include <QWidget>

#include <functional>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace kestrova {

// A chart drawn straight onto its widget, and made only once it is first drawn. The sheet's
// charts are only looked at, so they need none of what a chart view brings (scrolling, scroll
// bars, a viewport of its own); and most of them lie below the sheet's first screen, where
// making, laying out and dropping them was most of the cost of opening it.
class ChartCanvas : public QWidget {
    Q_OBJECT

public:
    using Build = std::function<QChart *()>;

    explicit ChartCanvas(Build build, QWidget *parent = nullptr);

    // The chart at the canvas's size, made now if it was not drawn yet.
    QChart *chart();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fit();

    Build m_build;
    QGraphicsScene m_scene;
    QChart *m_chart = nullptr;
};

} // namespace kestrova
