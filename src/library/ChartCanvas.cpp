#include "library/ChartCanvas.h"

#include <QChart>
#include <QPaintEvent>
#include <QPainter>

namespace kestrova {

ChartCanvas::ChartCanvas(Build build, QWidget *parent)
    : QWidget(parent)
    , m_build(std::move(build))
{
}

QChart *ChartCanvas::chart()
{
    if (!m_chart) {
        m_chart = m_build();
        m_scene.addItem(m_chart);
        fit();
        connect(&m_scene, &QGraphicsScene::changed, this, qOverload<>(&QWidget::update));
    }
    return m_chart;
}

void ChartCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_chart)
        fit();
}

void ChartCanvas::fit()
{
    m_chart->resize(size());
    m_scene.setSceneRect(rect());
}

void ChartCanvas::paintEvent(QPaintEvent *event)
{
    chart();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = event->rect();
    m_scene.render(&painter, area, area);
}

} // namespace kestrova
