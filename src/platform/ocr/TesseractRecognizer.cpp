#include "platform/ocr/TesseractRecognizer.h"

#include "platform/ocr/PhotoPage.h"
#include "platform/ocr/PrintedRowBuilder.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <omp.h>

#include <QCoreApplication>
#include <QDir>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrova {

namespace {

struct PixReleaser {
    void operator()(Pix *pix) const { pixDestroy(&pix); }
};
using PixPointer = std::unique_ptr<Pix, PixReleaser>;

// Words read with less confidence than this are doubtful.
constexpr float confidentWord = 60;
// Signs alone (a rule's dash, a shading's edge read as "=") are kept only when read surely.
constexpr float confidentSign = 50;

PixPointer toGrayPix(const QImage &gray)
{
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

// What the platform recogniser does by itself for photos: even out the lighting, then
// straighten a slightly tilted page.
PixPointer evenedAndStraightened(Pix *pix)
{
    PixPointer even{pixBackgroundNorm(pix, nullptr, nullptr, 10, 15, 60, 40, 245, 2, 1)};
    return straightened(even ? std::move(even) : PixPointer(pixClone(pix)));
}

bool hasLetterOrDigit(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The words, and the clockwise quarter turns that set most of them upright.
QList<RecognizedWord> recognizedWords(tesseract::TessBaseAPI &api, int *turnsToUpright)
{
    QList<RecognizedWord> words;
    *turnsToUpright = 0;
    std::unique_ptr<tesseract::ResultIterator> iterator(api.GetIterator());
    if (!iterator)
        return words;
    std::array<int, 4> wordsFacing{};
    int blockOrientation = 0;
    do {
        std::unique_ptr<char[]> text(iterator->GetUTF8Text(tesseract::RIL_WORD));
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        if (!text || !iterator->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
            continue;
        if (iterator->IsAtBeginningOf(tesseract::RIL_BLOCK)) {
            tesseract::Orientation orientation = tesseract::ORIENTATION_PAGE_UP;
            tesseract::WritingDirection direction = tesseract::WRITING_DIRECTION_LEFT_TO_RIGHT;
            tesseract::TextlineOrder order = tesseract::TEXTLINE_ORDER_TOP_TO_BOTTOM;
            float deskew = 0;
            iterator->Orientation(&orientation, &direction, &order, &deskew);
            blockOrientation = int(orientation);
        }
        RecognizedWord word{QString::fromUtf8(text.get()).trimmed(),
                            QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
                            iterator->Confidence(tesseract::RIL_WORD)};
        if (hasLetterOrDigit(word.text) || word.confidence >= confidentSign) {
            words.append(word);
            ++wordsFacing[blockOrientation];
        }
    } while (iterator->Next(tesseract::RIL_WORD));
    const int facing = int(std::max_element(wordsFacing.begin(), wordsFacing.end()) - wordsFacing.begin());
    // A page facing right (read top to bottom) was turned a quarter clockwise, and so on.
    *turnsToUpright = (4 - facing) % 4;
    return words;
}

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
        if (word.confidence >= confidentWord && hasLetterOrDigit(word.text))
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
        qWarning().noquote() << "The more accurate French and English language data is not installed in"
                             << folders.join(QStringLiteral(" or "))
                             << "- reading with Tesseract's default data";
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
{
}

TesseractRecognizer::~TesseractRecognizer() = default;

bool TesseractRecognizer::start(QString *failure)
{
    if (m_started)
        return true;
    // Leptonica warns on stderr about pictures it cannot improve; we fall back quietly.
    setMsgSeverity(L_SEVERITY_ERROR);
    m_api = std::make_unique<tesseract::TessBaseAPI>();
    const QString folder = m_settings.dataPath.isEmpty() ? preferredDataPath() : m_settings.dataPath;
    const QByteArray dataPath = folder.toLocal8Bit();
    const QByteArray languages = m_settings.languages.toUtf8();
    if (m_api->Init(dataPath.isEmpty() ? nullptr : dataPath.constData(), languages.constData(),
                    tesseract::OEM_LSTM_ONLY) != 0) {
        m_api.reset();
        *failure =
            QStringLiteral("Tesseract could not load the language data \"%1\" from %2")
                .arg(m_settings.languages, folder.isEmpty() ? QStringLiteral("its default folder") : folder);
        return false;
    }
    m_api->SetPageSegMode(tesseract::PageSegMode(m_settings.pageSegmentationMode));
    // Without this, every picture lacking a resolution tag prints a warning.
    m_api->SetVariable("debug_file", "/dev/null");
    m_started = true;
    return true;
}

std::optional<TesseractRecognizer::Reading> TesseractRecognizer::read(Pix *pix, int dotsPerInch)
{
    m_api->SetImage(pix);
    m_api->SetSourceResolution(dotsPerInch);
    const bool recognised = m_api->Recognize(nullptr) == 0;
    std::optional<Reading> reading;
    if (recognised) {
        int turns = 0;
        QList<RecognizedWord> words = recognizedWords(*m_api, &turns);
        reading = Reading(std::move(words));
        reading->turnsToUpright = turns;
    }
    // Drops the picture and the results but keeps the language data loaded.
    m_api->Clear();
    return reading;
}

int TesseractRecognizer::quarterTurnsToUpright(Pix *pix)
{
    if (!m_orientation) {
        m_orientation = std::make_unique<tesseract::TessBaseAPI>();
        if (m_orientation->Init(nullptr, "osd", tesseract::OEM_TESSERACT_ONLY) != 0) {
            qWarning(
                "Tesseract's orientation data (osd) is missing: photos lying sideways are read as they lie");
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

TextRecognizer::Outcome TesseractRecognizer::recognize(const QImage &image)
{
    QString failure;
    if (!start(&failure))
        return {std::nullopt, failure};
    if (image.isNull())
        return {QStringList(), QString()};
    // Tesseract's OpenMP teams spin and crowd each other out when two engines run on a busy
    // machine; letting OpenMP size them by the load keeps one recognition from starving the rest.
    omp_set_dynamic(1);
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // Paper standing out from a darker background is a photo, however bright the paper.
    const QImage paper = PhotoPage::paperOnly(gray);
    const bool photo = paper.size() != gray.size() || looksLikePhoto(gray);
    PixPointer pix = toGrayPix(paper);
    if (!pix)
        return {std::nullopt, QStringLiteral("out of memory preparing the picture")};
    const std::optional<Reading> reading = readPage(pix.get(), photo);
    if (!reading)
        return {std::nullopt, QStringLiteral("Tesseract could not recognise the picture")};
    return {PrintedRowBuilder::rows(reading->words), QString()};
}

// A preparation that helps most photos ruins a few (faint print evened away), and a page may
// lie sideways or upside down; the other ways are tried only when the first reading is
// unclear, and the best reading is kept.
std::optional<TesseractRecognizer::Reading> TesseractRecognizer::readPage(Pix *gray, bool photo)
{
    const auto prepared = [photo](Pix *pix, bool first) {
        return first == photo ? evenedAndStraightened(pix) : PixPointer(pixClone(pix));
    };
    const PixPointer first = prepared(gray, true);
    const int dotsPerInch = photo ? m_settings.photoDotsPerInch : m_settings.scanDotsPerInch;
    std::optional<Reading> best = read(first.get(), dotsPerInch);
    if (!best)
        return best;
    int bestTurns = 0;
    const auto tryTurned = [&](Pix *pix, int turns) {
        const PixPointer turned(turns == 0 ? pixClone(pix) : pixRotateOrth(pix, turns));
        if (const std::optional<Reading> other = read(turned.get(), dotsPerInch);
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
