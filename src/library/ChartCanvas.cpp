#include "library/ChartCanvas.h"

#include <QChart>
#include <QPainter>

namespace kestrova {

ChartCanvas::ChartCanvas(QChart *chart, QWidget *parent)
    : QWidget(parent)
    , m_chart(chart)
{
    m_scene.addItem(chart);
    connect(&m_scene, &QGraphicsScene::changed, this, qOverload<>(&QWidget::update));
}

void ChartCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_chart->resize(size());
    m_scene.setSceneRect(rect());
}

void ChartCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = event->rect();
    m_scene.render(&painter, area, area);
}

} // namespace kestrova
