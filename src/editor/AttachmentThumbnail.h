#pragma once

#include <QAbstractButton>
#include <QImage>

namespace kestrova {

// The pressable preview of an attachment in the form: first page of a PDF or the image,
// with what pressing it does. Bytes that are neither show nothing at all. The preview is decoded
// off the interface thread; until it arrives, a PDF shows its symbol and an image nothing.
class AttachmentThumbnail : public QAbstractButton {
    Q_OBJECT
public:
    explicit AttachmentThumbnail(QWidget *parent = nullptr);

    void setBytes(const QByteArray &bytes);
    bool isPDF() const { return m_isPDF; }
    bool hasPreviewImage() const { return !m_preview.isNull(); }
    // Bytes that are no PDF and no readable image.
    bool isEmpty() const { return !m_isPDF && m_preview.isNull(); }
    bool isLoaded() const { return m_loaded; }

    QSize sizeHint() const override;

signals:
    void loaded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_isPDF = false;
    bool m_loaded = false;
    QImage m_preview;
    // Only the preview of the latest bytes is kept.
    quint64 m_generation = 0;
};

} // namespace kestrova
