#include "platform/ocr/TesseractRecognizer.h"

#include "corrections/PageRereader.h"
#include "platform/Diagnostics.h"
#include "platform/ocr/InkBands.h"
#include "platform/ocr/LeptonicaPointers.h"
#include "platform/ocr/MissedInk.h"
#include "platform/ocr/PhotoPage.h"
#include "platform/ocr/PrintedRowBuilder.h"
#include "platform/ocr/TableRules.h"
#include "platform/ocr/TesseractEngine.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <QCoreApplication>
#include <QDir>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kestrova {

namespace {

PixPointer toGrayPix(const QImage &gray)
{
    PixPointer pix(pixCreate(gray.width(), gray.height(), 8));
    if (!pix)
        return nullptr;
    l_uint32 *data = pixGetData(pix.get());
    const int wordsPerLine = pixGetWpl(pix.get());
    for (int y = 0; y < gray.height(); ++y)
        std::memcpy(data + qsizetype(y) * wordsPerLine, gray.constScanLine(y), size_t(gray.width()));
    // Leptonica keeps each word's bytes in reading order as a number, not as they lie in memory.
    pixEndianByteSwap(pix.get());
    return pix;
}

// A scan or a drawn page is mostly paper-white; a photo's paper is grey and unevenly lit.
bool looksLikePhoto(const QImage &gray)
{
    constexpr int smallestPhotoSide = 64; // Leptonica's filters need room for their tiles
    constexpr int paperWhite = 200;
    constexpr double whiteShareOfScan = 0.5;
    if (qMin(gray.width(), gray.height()) < smallestPhotoSide)
        return false;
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

PixPointer straightened(PixPointer pix)
{
    l_float32 angle = 0;
    l_float32 confidence = 0;
    if (PixPointer straight{pixFindSkewAndDeskew(pix.get(), 0, &angle, &confidence)})
        return straight;
    return pix;
}

// The page turned `turns` quarters clockwise. Lying sideways, it could not be straightened by its
// lines, which ran down it: it is straightened once turned.
PixPointer turnedClockwise(Pix *pix, int turns)
{
    if (turns == 0)
        return PixPointer(pixClone(pix));
    PixPointer turned(pixRotateOrth(pix, turns));
    return turns % 2 == 1 && turned ? straightened(std::move(turned)) : std::move(turned);
}

// What the platform recogniser does by itself for photos: even out the lighting, then
// straighten a slightly tilted page.
PixPointer evenedAndStraightened(Pix *pix)
{
    PixPointer even{pixBackgroundNorm(pix, nullptr, nullptr, 10, 15, 60, 40, 245, 2, 1)};
    return straightened(even ? std::move(even) : PixPointer(pixClone(pix)));
}

// Which rows and columns hold print: what stands out clearly from the paper, whatever the
// paper's shade, more than a speck or two of dust.
struct InkProfile {
    std::vector<bool> rows;
    std::vector<bool> columns;
};

// The paper's shade: what a tenth of the picture is brighter than.
int paperShade(Pix *pix)
{
    const int width = pixGetWidth(pix);
    const int height = pixGetHeight(pix);
    std::array<qint64, 256> histogram{};
    qint64 samples = 0;
    const int step = qMax(1, int(std::sqrt(double(width) * height / 40000.0)));
    for (int y = 0; y < height; y += step) {
        const l_uint32 *line = pixGetData(pix) + qsizetype(y) * pixGetWpl(pix);
        for (int x = 0; x < width; x += step, ++samples)
            ++histogram[GET_DATA_BYTE(line, x)];
    }
    qint64 brighter = 0;
    int paper = 255;
    while (paper > 0 && (brighter += histogram[size_t(paper)]) * 10 < samples)
        --paper;
    return paper;
}

InkProfile inkProfile(Pix *pix)
{
    const int width = pixGetWidth(pix);
    const int height = pixGetHeight(pix);
    const int wordsPerLine = pixGetWpl(pix);
    const l_uint32 *data = pixGetData(pix);
    // Either way: a negative's print is lighter than its paper.
    constexpr int inkFromPaper = 48;
    const int paper = paperShade(pix);
    std::vector<int> rowInk(size_t(height), 0);
    std::vector<int> columnInk(size_t(width), 0);
    for (int y = 0; y < height; ++y) {
        const l_uint32 *line = data + qsizetype(y) * wordsPerLine;
        for (int x = 0; x < width; ++x) {
            if (std::abs(int(GET_DATA_BYTE(line, x)) - paper) >= inkFromPaper) {
                ++rowInk[size_t(y)];
                ++columnInk[size_t(x)];
            }
        }
    }
    constexpr int fewestInkPixels = 3;
    const auto inked = [](const std::vector<int> &counts) {
        std::vector<bool> flags(counts.size());
        std::transform(counts.begin(), counts.end(), flags.begin(),
                       [](int count) { return count >= fewestInkPixels; });
        return flags;
    };
    return {inked(rowInk), inked(columnInk)};
}

InkBands inkBands(Pix *pix)
{
    const InkProfile ink = inkProfile(pix);
    // Closer than this, blocks of print are read together: the engine reads them a little
    // differently when they come closer than they were printed.
    const int keptGap = qMax(24, pixGetWidth(pix) / 10);
    return InkBands(ink.rows, ink.columns, keptGap);
}

// The page's print, stacked on fresh paper.
PixPointer stacked(Pix *page, const InkBands &bands)
{
    PixPointer stack(pixCreate(bands.width(), bands.stackedHeight(), 8));
    if (!stack)
        return nullptr;
    pixSetAll(stack.get());
    for (const InkBands::Band &band : bands.bands())
        pixRasterop(stack.get(), 0, band.stackedTop, bands.width(), band.height, PIX_SRC, page, bands.left(),
                    band.top);
    return stack;
}

// A page being read, read again in parts for the corrections.
class PageOfPrint final : public PageRereader {
public:
    PageOfPrint(TesseractEngine &engine, Pix *page, int paper, int dotsPerInch, const std::stop_token &stop)
        : m_engine(engine)
        , m_page(page)
        , m_paper(paper)
        , m_dotsPerInch(dotsPerInch)
        , m_stop(stop)
    {
    }

    std::optional<QList<RecognizedWord>> readAlone(const QRect &print, int wordHeight,
                                                   int readableHeight) override
    {
        constexpr int largestEnlargement = 4;
        const int enlargement =
            std::clamp((readableHeight + wordHeight - 1) / std::max(1, wordHeight), 1, largestEnlargement);
        const int margin = wordHeight / 2;
        const QRect around = print.adjusted(-margin, -margin, margin, margin)
                                 .intersected(QRect(0, 0, pixGetWidth(m_page), pixGetHeight(m_page)));
        Box *box = boxCreate(around.x(), around.y(), around.width(), around.height());
        const PixPointer cut(pixClipRectangle(m_page, box, nullptr));
        boxDestroy(&box);
        const PixPointer enlarged(cut ? pixScale(cut.get(), float(enlargement), float(enlargement))
                                      : nullptr);
        std::optional<TesseractEngine::Reading> line =
            enlarged ? m_engine.readLine(enlarged.get(), m_dotsPerInch * enlargement, m_stop) : std::nullopt;
        if (!line)
            return std::nullopt;
        for (RecognizedWord &word : line->words) {
            const QRect read = word.box;
            word.box = QRect(read.left() / enlargement, read.top() / enlargement, read.width() / enlargement,
                             read.height() / enlargement)
                           .translated(around.topLeft());
            word.block = word.line = -1;
        }
        return line->words;
    }

    QList<QRect> unreadPrint(const QList<RecognizedWord> &read) override
    {
        return MissedInk::words(m_page, m_paper, read);
    }

private:
    TesseractEngine &m_engine;
    Pix *m_page;
    int m_paper;
    int m_dotsPerInch;
    const std::stop_token &m_stop;
};

} // namespace

TesseractRecognizer::Reading::Reading(QList<RecognizedWord> read)
    : words(std::move(read))
{
    constexpr int longWord = 3;
    double total = 0;
    int tall = 0;
    int wide = 0;
    for (const RecognizedWord &word : words) {
        total += word.confidence;
        if (word.text.size() >= longWord)
            (word.box.height() > word.box.width() ? tall : wide) += 1;
        if (word.isConfident() && word.hasLetterOrDigit())
            ++confidentWords;
    }
    meanConfidence = words.isEmpty() ? 0 : total / double(words.size());
    // Words are wider than tall; read down a page lying sideways, their boxes stand up.
    liesSideways = tall > wide;
}

bool TesseractRecognizer::Reading::isBetterThan(const Reading &other) const
{
    if (liesSideways != other.liesSideways)
        return !liesSideways;
    if (confidentWords != other.confidentWords)
        return confidentWords > other.confidentWords;
    return meanConfidence > other.meanConfidence;
}

bool TesseractRecognizer::Reading::isClear() const
{
    constexpr int fewestWords = 3;
    constexpr double clearConfidence = 70;
    return confidentWords >= fewestWords && meanConfidence >= clearConfidence;
}

QString TesseractRecognizer::preferredDataPath()
{
    static const QString found = [] {
        QStringList folders;
        if (QCoreApplication::instance())
            folders << QDir(QCoreApplication::applicationDirPath())
                           .filePath(QStringLiteral("../share/kestrova/tessdata"));
        folders << QStringLiteral(KESTROVA_TESSDATA_BUILD_PATH);
        for (const QString &folder : std::as_const(folders)) {
            const QDir data(folder);
            if (data.exists(QStringLiteral("fra.traineddata")) &&
                data.exists(QStringLiteral("eng.traineddata")))
                return QDir::cleanPath(folder);
        }
        warning(QStringLiteral("The more accurate French and English language data is not installed in %1 - "
                               "reading with Tesseract's default data")
                    .arg(folders.join(QStringLiteral(" or "))));
        return QString();
    }();
    return found;
}

TesseractRecognizer::TesseractRecognizer()
    : TesseractRecognizer(Settings())
{
}

TesseractRecognizer::TesseractRecognizer(Settings settings)
    : m_settings(std::move(settings))
    , m_engine({
          m_settings.dataPath.isEmpty() ? preferredDataPath() : m_settings.dataPath,
          m_settings.languages,
          m_settings.pageSegmentationMode,
          m_settings.corrections,
          m_settings.loadingStarts,
      })
{
}

TesseractRecognizer::~TesseractRecognizer() = default;

std::optional<TesseractRecognizer::Reading> TesseractRecognizer::read(Pix *picture, int dotsPerInch,
                                                                      const std::stop_token &stop)
{
    if (stop.stop_requested())
        return std::nullopt;
    // The rules go from the page that is read, not from the picture kept for other tries.
    const PixPointer page(pixCopy(nullptr, picture));
    if (!page)
        return std::nullopt;
    Pix *pix = page.get();
    const int paper = paperShade(pix);
    TableRules::erase(pix, paper);
    const InkBands bands = inkBands(pix);
    if (bands.isBlank())
        return Reading({});
    const PixPointer stack = bands.isWorthStacking() ? stacked(pix, bands) : nullptr;
    Pix *readPix = stack ? stack.get() : pix;
    std::optional<TesseractEngine::Reading> read = m_engine.read(readPix, dotsPerInch, stop);
    if (!read)
        return std::nullopt;
    read->words = PrintedRowBuilder::withinRows(read->words);
    PageOfPrint printed(m_engine, readPix, paper, dotsPerInch, stop);
    m_settings.corrections.page(read->words, printed);
    if (stack) {
        for (RecognizedWord &word : read->words)
            word.box = bands.pageBox(word.box);
    }
    Reading reading(std::move(read->words));
    const auto &facings = read->wordsFacing;
    const int facing = int(std::max_element(facings.begin(), facings.end()) - facings.begin());
    // A page facing right (read top to bottom) was turned a quarter clockwise, and so on.
    reading.turnsToUpright = (4 - facing) % 4;
    return reading;
}

int TesseractRecognizer::quarterTurnsToUpright(Pix *pix)
{
    if (!m_orientation) {
        m_orientation = std::make_unique<tesseract::TessBaseAPI>();
        if (m_orientation->Init(nullptr, "osd", tesseract::OEM_TESSERACT_ONLY) != 0) {
            warning(QStringLiteral(
                "Tesseract's orientation data (osd) is missing: photos lying sideways are read as they lie"));
            m_orientationMissing = true;
        }
        m_orientation->SetPageSegMode(tesseract::PSM_OSD_ONLY);
        m_orientation->SetVariable("debug_file", "/dev/null");
    }
    if (m_orientationMissing)
        return 0;
    constexpr float sureOrientation = 2;
    m_orientation->SetImage(pix);
    int degrees = 0;
    float confidence = 0;
    const bool found = m_orientation->DetectOrientationScript(&degrees, &confidence, nullptr, nullptr);
    m_orientation->Clear();
    if (!found || confidence < sureOrientation)
        return 0;
    // The engine tells how far the page was turned clockwise; turning on to a full turn undoes it.
    return ((360 - degrees) / 90) % 4;
}

Result<QStringList> TesseractRecognizer::recognize(const QImage &image, std::stop_token stop)
{
    if (image.isNull())
        return QStringList();
    // The picture is prepared while the language data may still be loading.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // Paper standing out from a darker background is a photo, however bright the paper.
    const QImage paper = PhotoPage::paperOnly(gray);
    const bool photo = paper.size() != gray.size() || looksLikePhoto(gray);
    PixPointer pix = toGrayPix(paper);
    if (!pix)
        return Failure{QStringLiteral("out of memory preparing the picture")};
    // So is the page for its first reading, which waits for the data only then.
    const std::optional<Reading> reading = readPage(pix.get(), photo, stop);
    if (stop.stop_requested())
        return Failure{QStringLiteral("recognition stopped")};
    if (!reading) {
        if (const Result<> ready = m_engine.ready(); !ready)
            return ready.error();
        return Failure{QStringLiteral("Tesseract could not recognise the picture")};
    }
    return PrintedRowBuilder::rows(reading->words);
}

// A preparation that helps most photos ruins a few (faint print evened away), and a page may
// lie sideways or upside down; the other ways are tried only when the first reading is
// unclear, and the best reading is kept.
std::optional<TesseractRecognizer::Reading> TesseractRecognizer::readPage(Pix *gray, bool photo,
                                                                          const std::stop_token &stop)
{
    const auto prepared = [photo](Pix *pix, bool first) {
        return first == photo ? evenedAndStraightened(pix) : PixPointer(pixClone(pix));
    };
    const PixPointer first = prepared(gray, true);
    const int dotsPerInch = photo ? m_settings.photoDotsPerInch : m_settings.scanDotsPerInch;
    std::optional<Reading> best = read(first.get(), dotsPerInch, stop);
    if (!best)
        return best;
    int bestTurns = 0;
    const auto tryTurned = [&](Pix *pix, int turns) {
        const PixPointer turned = turnedClockwise(pix, turns);
        if (const std::optional<Reading> other = read(turned.get(), dotsPerInch, stop);
            other && other->isBetterThan(*best)) {
            best = other;
            bestTurns = turns;
        }
    };
    // Lines read sideways: the engine found them, but their rows run down the page.
    if (best->liesSideways) {
        const int turns =
            best->turnsToUpright != 0 ? best->turnsToUpright : quarterTurnsToUpright(first.get());
        if (turns % 2 == 1) {
            tryTurned(first.get(), turns);
        } else {
            tryTurned(first.get(), 1);
            tryTurned(first.get(), 3);
        }
    }
    if (best->isClear() && (bestTurns != 0 || !best->liesSideways))
        return best;
    if (bestTurns == 0) {
        // Unsure of a ticket's few lines, orientation detection says nothing; upside down is
        // then the likelier mistake.
        const int turns = quarterTurnsToUpright(first.get());
        tryTurned(first.get(), turns == 0 ? 2 : turns);
        if (best->isClear())
            return best;
    }
    const PixPointer upright(bestTurns == 0 ? pixClone(gray) : pixRotateOrth(gray, bestTurns));
    const PixPointer other = prepared(upright.get(), false);
    tryTurned(other.get(), 0);
    return best;
}

} // namespace kestrova
