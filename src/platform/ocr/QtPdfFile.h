#pragma once

#include "platform/ocr/PdfFile.h"

#include <QBuffer>
#include <QPdfDocument>

#include <memory>
#include <optional>

namespace kestrova {

// A PDF opened with QtPdf.
class QtPdfFile final : public PdfFile {
public:
    // A page is never drawn larger than this, whatever size it claims.
    static constexpr qint64 maxRenderPixels = 25'000'000;

    // None when the bytes do not open (corrupt, truncated, empty, protected by a password).
    static std::unique_ptr<QtPdfFile> open(const QByteArray &bytes);

    int pageCount() const override;
    QString pageText(int page) const override;
    QImage renderPage(int page, qreal scale) const override;

    // Pixel size of a page of `points` drawn at `scale`, within the pixel budget; none when
    // the size is not a finite, positive number.
    static std::optional<QSize> renderSize(QSizeF points, qreal scale);
    // QtPdf leaves the paper transparent: a drawing as it stands on white paper.
    static QImage onWhite(const QImage &drawn);

private:
    QtPdfFile() = default;
    QString withQuantityColumnsApart(int page, QString text) const;

    QBuffer m_buffer; // QtPdf reads from it while the document is open
    std::unique_ptr<QPdfDocument> m_document;
};

} // namespace kestrova
