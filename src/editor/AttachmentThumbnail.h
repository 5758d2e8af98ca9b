#pragma once

#include <QAbstractButton>
#include <QImage>

namespace kestrova {

// The pressable preview of an attachment in the form: first page of a PDF or the image,
// with what pressing it does. Bytes that are neither show nothing at all.
class AttachmentThumbnail : public QAbstractButton {
    Q_OBJECT
public:
    explicit AttachmentThumbnail(QWidget *parent = nullptr);

    void setBytes(const QByteArray &bytes);
    bool isPDF() const { return m_isPDF; }
    bool hasPreviewImage() const { return !m_preview.isNull(); }
    // Bytes that are no PDF and no readable image.
    bool isEmpty() const { return !m_isPDF && m_preview.isNull(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_isPDF = false;
    QImage m_preview;
};

} // namespace kestrova
