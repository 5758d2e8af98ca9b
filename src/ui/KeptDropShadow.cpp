#include "ui/KeptDropShadow.h"

#include <QPaintDevice>
#include <QPainter>

#include <utility>

namespace kestrova {

KeptDropShadow::KeptDropShadow(std::function<int()> look, QObject *parent)
    : QGraphicsDropShadowEffect(parent)
    , m_look(std::move(look))
{
    connect(this, &QGraphicsDropShadowEffect::colorChanged, this, &KeptDropShadow::forget);
    connect(this, &QGraphicsDropShadowEffect::blurRadiusChanged, this, &KeptDropShadow::forget);
    connect(this, &QGraphicsDropShadowEffect::offsetChanged, this, &KeptDropShadow::forget);
}

void KeptDropShadow::sourceChanged(ChangeFlags flags)
{
    forget();
    QGraphicsDropShadowEffect::sourceChanged(flags);
}

void KeptDropShadow::draw(QPainter *painter)
{
    // Qt's effect draws in device coordinates, at the corner of the shadowed area; kept pictures
    // are only moved, never scaled or turned.
    const QTransform &transform = painter->worldTransform();
    if (transform.type() > QTransform::TxTranslate) {
        QGraphicsDropShadowEffect::draw(painter);
        return;
    }
    const QRect area = boundingRectFor(transform.mapRect(sourceBoundingRect())).toAlignedRect();
    const qreal pixelRatio = painter->device()->devicePixelRatio();
    const int look = m_look();
    if (m_kept.isNull() || m_kept.size() != area.size() * pixelRatio ||
        m_kept.devicePixelRatio() != pixelRatio || look != m_keptLook) {
        m_kept = QPixmap(area.size() * pixelRatio);
        m_kept.setDevicePixelRatio(pixelRatio);
        m_kept.fill(Qt::transparent);
        QPainter kept(&m_kept);
        // Qt's effect resets the world transform: the area's corner is moved to the picture's
        // through the view transform, which it keeps.
        kept.setWindow(area);
        kept.setViewport(QRect(QPoint(0, 0), area.size()));
        QGraphicsDropShadowEffect::draw(&kept);
        m_keptLook = look;
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(area.topLeft(), m_kept);
    painter->restore();
}

} // namespace kestrova
