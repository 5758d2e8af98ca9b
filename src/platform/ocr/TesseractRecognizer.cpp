#include "platform/ocr/TesseractRecognizer.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <omp.h>

#include <cmath>

namespace kestrova {

namespace {

struct PixReleaser {
    void operator()(Pix *pix) const { pixDestroy(&pix); }
};
using PixPointer = std::unique_ptr<Pix, PixReleaser>;

PixPointer toGrayPix(const QImage &image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    PixPointer pix(pixCreate(gray.width(), gray.height(), 8));
    if (!pix)
        return nullptr;
    l_uint32 *data = pixGetData(pix.get());
    const int wordsPerLine = pixGetWpl(pix.get());
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *source = gray.constScanLine(y);
        l_uint32 *line = data + qsizetype(y) * wordsPerLine;
        for (int x = 0; x < gray.width(); ++x)
            SET_DATA_BYTE(line, x, source[x]);
    }
    return pix;
}

// A scan or a drawn page is mostly paper-white; a photo's paper is grey and unevenly lit.
bool looksLikePhoto(const QImage &gray)
{
    constexpr int paperWhite = 200;
    constexpr double whiteShareOfScan = 0.5;
    const int step = qMax(1, int(std::sqrt(double(gray.width()) * gray.height() / 40000.0)));
    qint64 samples = 0;
    qint64 white = 0;
    for (int y = 0; y < gray.height(); y += step) {
        const uchar *line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); x += step, ++samples)
            white += line[x] >= paperWhite ? 1 : 0;
    }
    return samples > 0 && double(white) / double(samples) < whiteShareOfScan;
}

// What the platform recogniser does by itself for photos: even out the lighting, then
// straighten a slightly tilted receipt.
PixPointer prepared(const QImage &image)
{
    // Leptonica's filters need room for their tiles.
    constexpr int smallestPhotoSide = 64;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    PixPointer pix = toGrayPix(gray);
    if (!pix || qMin(gray.width(), gray.height()) < smallestPhotoSide || !looksLikePhoto(gray))
        return pix;
    if (PixPointer even{pixBackgroundNormMorph(pix.get(), nullptr, 4, 15, 200)})
        pix = std::move(even);
    l_float32 angle = 0;
    l_float32 confidence = 0;
    if (PixPointer straight{pixFindSkewAndDeskew(pix.get(), 0, &angle, &confidence)})
        pix = std::move(straight);
    return pix;
}

QStringList textLines(tesseract::TessBaseAPI &api)
{
    QStringList lines;
    std::unique_ptr<tesseract::ResultIterator> iterator(api.GetIterator());
    if (!iterator)
        return lines;
    do {
        std::unique_ptr<char[]> text(iterator->GetUTF8Text(tesseract::RIL_TEXTLINE));
        if (!text)
            continue;
        // Tesseract ends each line with a line break of its own.
        lines.append(QString::fromUtf8(text.get()).trimmed());
    } while (iterator->Next(tesseract::RIL_TEXTLINE));
    return lines;
}

} // namespace

TesseractRecognizer::TesseractRecognizer() : TesseractRecognizer(Settings()) {}

TesseractRecognizer::TesseractRecognizer(Settings settings) : m_settings(std::move(settings)) {}

TesseractRecognizer::~TesseractRecognizer() = default;

bool TesseractRecognizer::start(QString *failure)
{
    if (m_started)
        return true;
    // Leptonica warns on stderr about pictures it cannot improve; we fall back quietly.
    setMsgSeverity(L_SEVERITY_ERROR);
    m_api = std::make_unique<tesseract::TessBaseAPI>();
    const QByteArray dataPath = m_settings.dataPath.toLocal8Bit();
    const QByteArray languages = m_settings.languages.toUtf8();
    if (m_api->Init(dataPath.isEmpty() ? nullptr : dataPath.constData(), languages.constData(),
                    tesseract::OEM_LSTM_ONLY) != 0) {
        m_api.reset();
        *failure = QStringLiteral("Tesseract could not load the language data \"%1\" from %2")
                       .arg(m_settings.languages,
                            m_settings.dataPath.isEmpty() ? QStringLiteral("its default folder")
                                                          : m_settings.dataPath);
        return false;
    }
    m_api->SetPageSegMode(tesseract::PageSegMode(m_settings.pageSegmentationMode));
    // Without this, every picture lacking a resolution tag prints a warning.
    m_api->SetVariable("debug_file", "/dev/null");
    m_started = true;
    return true;
}

TextRecognizer::Outcome TesseractRecognizer::recognize(const QImage &image)
{
    QString failure;
    if (!start(&failure))
        return {std::nullopt, failure};
    if (image.isNull())
        return {QStringList(), QString()};
    PixPointer pix = prepared(image);
    if (!pix)
        return {std::nullopt, QStringLiteral("out of memory preparing the picture")};
    // Tesseract's OpenMP teams spin and crowd each other out when two engines run on a busy
    // machine; letting OpenMP size them by the load keeps one recognition from starving the rest.
    omp_set_dynamic(1);
    m_api->SetImage(pix.get());
    const bool recognised = m_api->Recognize(nullptr) == 0;
    QStringList lines = recognised ? textLines(*m_api) : QStringList();
    // Drops the picture and the results but keeps the language data loaded.
    m_api->Clear();
    if (!recognised)
        return {std::nullopt, QStringLiteral("Tesseract could not recognise the picture")};
    return {lines, QString()};
}

} // namespace kestrova
