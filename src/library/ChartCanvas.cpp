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
        // The scene tells of the chart's making on a later turn, when it has been drawn already:
        // only what changes after that calls for drawing it again.
        QMetaObject::invokeMethod(
            this,
            [this] { connect(&m_scene, &QGraphicsScene::changed, this, qOverload<>(&QWidget::update)); },
            Qt::QueuedConnection);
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
