/*
 * Holds an attachment's bytes and decodes their thumbnail in the background. Each setBytes bumps a
 * generation, so only the latest decode's result is kept; that result then marks the button loaded
 * and emits loaded.
 */
#include "attachments/ThumbnailButton.h"

#include "attachments/AttachmentFile.h"
#include "platform/BackgroundWork.h"
#include "ui/Theme.h"

namespace kestrova {

ThumbnailButton::ThumbnailButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void ThumbnailButton::setBytes(const QByteArray &bytes)
{
    m_bytes = bytes;
    m_isPDF = AttachmentFile(bytes).isPDF();
    m_thumbnail = QImage();
    m_loaded = false;
    const quint64 generation = ++m_generation;
    runInBackground<QImage>(
        outsideFilePool(), this, [bytes] { return AttachmentFile(bytes).thumbnailImage(); },
        [this, generation](const QImage &thumbnail) {
            // An older decode that finishes late is ignored.
            if (generation != m_generation)
                return;
            m_thumbnail = thumbnail;
            m_loaded = true;
            update();
            emit loaded();
        });
    update();
}

} // namespace kestrova
