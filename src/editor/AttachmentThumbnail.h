#pragma once

#include "attachments/ThumbnailButton.h"

namespace kestrova {

// The pressable preview of an attachment in the form: first page of a PDF or the image,
// with what pressing it does. Bytes that are neither show nothing at all. The preview is decoded
// off the interface thread; until it arrives, a PDF shows its symbol and an image nothing.
class AttachmentThumbnail : public ThumbnailButton {
    Q_OBJECT
public:
    explicit AttachmentThumbnail(QWidget *parent = nullptr);

    bool hasPreviewImage() const { return !thumbnail().isNull(); }
    // Bytes that are no PDF and no readable image.
    bool isEmpty() const { return !isPDF() && thumbnail().isNull(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kestrova
