#pragma once

#include <QGraphicsScene>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace kestrova {

// A chart drawn straight onto its widget. The sheet's charts are only looked at, so they need
// none of what a chart view brings (scrolling, scroll bars, a viewport of its own), which made
// up much of the cost of opening the sheet. Owns the chart.
class ChartCanvas : public QWidget {
    Q_OBJECT

public:
    ChartCanvas(QChart *chart, QWidget *parent = nullptr);

    QChart *chart() const { return m_chart; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QGraphicsScene m_scene;
    QChart *m_chart;
};

} // namespace kestrova
