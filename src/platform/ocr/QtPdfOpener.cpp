/*
 * Opens PDF bytes through QtPdfFile and hands back the result as a PdfFile.
 */
#include "platform/ocr/QtPdfOpener.h"

#include "platform/ocr/QtPdfFile.h"

namespace kestrova {

std::unique_ptr<PdfFile> QtPdfOpener::open(const QByteArray &bytes) const
{
    return QtPdfFile::open(bytes);
}

} // namespace kestrova
