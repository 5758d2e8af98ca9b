/*
 * Reads a Leptonica picture with Tesseract and turns the results into RecognizedWord values. The
 * constructor starts loading the language data on a background task; ready() waits for it once and
 * keeps either the loaded API or the failure message. Every read goes through readAs, which calls
 * ready() first, sets the segmentation mode, picture and resolution, and recognises under a
 * monitor that polls the stop token. It then walks the results word by word, numbering blocks and
 * lines, correcting each word and counting kept words per block orientation. The API is cleared
 * after each read but stays loaded.
 */
#include "platform/ocr/TesseractEngine.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <omp.h>

namespace kestrova {

namespace {

// Signs alone (a rule's dash, a shading's edge read as "=") are kept only when read surely.
constexpr float confidentSign = 50;

QRect boxAt(const tesseract::PageIterator &iterator, tesseract::PageIteratorLevel level)
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (!iterator.BoundingBox(level, &left, &top, &right, &bottom))
        return {};
    // Tesseract's right and bottom lie one past the box, while QRect's corner points are
    // inclusive, so a box from 10 to 20 becomes left 10, right 19.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The word at `word` once corrected, with its characters' boxes when a correction needs them.
QString correctedWord(const tesseract::LTRResultIterator &word, const QString &read,
                      const ReadingCorrections &corrections)
{
    QList<RecognizedWord> characters;
    // Character boxes are gathered only when the corrections ask for them for this reading;
    // otherwise an empty list goes to corrections.word.
    if (corrections.needsCharacters(read)) {
        // A copy walks the symbols, so the caller's iterator stays on its word.
        tesseract::LTRResultIterator symbol(word);
        // The walk stops at the word's last symbol or when the iterator runs out; a symbol without
        // text still holds its place with an empty string.
        do {
            const std::unique_ptr<char[]> text(symbol.GetUTF8Text(tesseract::RIL_SYMBOL));
            characters.append(
                {text ? QString::fromUtf8(text.get()) : QString(), boxAt(symbol, tesseract::RIL_SYMBOL)});
        } while (!symbol.IsAtFinalElement(tesseract::RIL_WORD, tesseract::RIL_SYMBOL) &&
                 symbol.Next(tesseract::RIL_SYMBOL));
    }
    return corrections.word(read, std::move(characters));
}

TesseractEngine::Reading recognizedWords(tesseract::TessBaseAPI &api, const ReadingCorrections &corrections)
{
    TesseractEngine::Reading reading;
    std::unique_ptr<tesseract::ResultIterator> iterator(api.GetIterator());
    if (!iterator)
        return reading;
    // Each word takes the orientation of its block, which is read once at the block's start.
    int blockOrientation = 0;
    // Both counters start at -1 so that the first block and the first line counted become 0.
    int block = -1;
    int line = -1;
    do {
        std::unique_ptr<char[]> text(iterator->GetUTF8Text(tesseract::RIL_WORD));
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        // A word without text or box is skipped; continue jumps to the while condition, so the
        // iterator still advances.
        if (!text || !iterator->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
            continue;
        // Lines are numbered over the whole page, not within their block.
        if (iterator->IsAtBeginningOf(tesseract::RIL_TEXTLINE))
            ++line;
        if (iterator->IsAtBeginningOf(tesseract::RIL_BLOCK)) {
            ++block;
            tesseract::Orientation orientation = tesseract::ORIENTATION_PAGE_UP;
            tesseract::WritingDirection direction = tesseract::WRITING_DIRECTION_LEFT_TO_RIGHT;
            tesseract::TextlineOrder order = tesseract::TEXTLINE_ORDER_TOP_TO_BOTTOM;
            float deskew = 0;
            iterator->Orientation(&orientation, &direction, &order, &deskew);
            blockOrientation = int(orientation);
        }
        RecognizedWord word{correctedWord(*iterator, QString::fromUtf8(text.get()).trimmed(), corrections),
                            QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
                            iterator->Confidence(tesseract::RIL_WORD), block, line};
        // Words of signs alone are kept only at confidence 50 or above, and only kept words count
        // toward their block's orientation.
        if (word.hasLetterOrDigit() || word.confidence >= confidentSign) {
            reading.words.append(word);
            ++reading.wordsFacing[size_t(blockOrientation)];
        }
    } while (iterator->Next(tesseract::RIL_WORD));
    return reading;
}

} // namespace

// Loading starts at once on its own thread; the constructor returns without waiting, and ready()
// collects the outcome.
TesseractEngine::TesseractEngine(Settings settings)
    : m_pageSegmentationMode(settings.pageSegmentationMode)
    , m_corrections(settings.corrections)
    , m_loading(std::async(std::launch::async, &TesseractEngine::load, std::move(settings)))
{
}

// Waits for a loading still under way.
TesseractEngine::~TesseractEngine() = default;

TesseractEngine::Loaded TesseractEngine::load(const Settings &settings)
{
    // The callback runs on the loading thread, before any language data is read.
    if (settings.loadingStarts)
        settings.loadingStarts();
    // Leptonica warns on stderr about pictures it cannot improve; we fall back quietly.
    setMsgSeverity(L_SEVERITY_ERROR);
    Loaded loaded{std::make_unique<tesseract::TessBaseAPI>(), QString()};
    const QByteArray dataPath = settings.dataPath.toLocal8Bit();
    const QByteArray languages = settings.languages.toUtf8();
    // An empty data path passes null, so Tesseract looks in its default folder; a nonzero return
    // means the languages did not load.
    if (loaded.api->Init(dataPath.isEmpty() ? nullptr : dataPath.constData(), languages.constData(),
                         tesseract::OEM_LSTM_ONLY) != 0) {
        // Without an API the engine is not ready, and ready() returns this failure text.
        loaded.api.reset();
        loaded.failure =
            QStringLiteral("Tesseract could not load the language data \"%1\" from %2")
                .arg(settings.languages,
                     settings.dataPath.isEmpty() ? QStringLiteral("its default folder") : settings.dataPath);
        return loaded;
    }
    // Without this, every picture lacking a resolution tag prints a warning.
    loaded.api->SetVariable("debug_file", "/dev/null");
    return loaded;
}

Result<> TesseractEngine::ready()
{
    // The future is valid only until its first get, so loading is waited on once and its result
    // kept in m_loaded for later calls.
    if (m_loading.valid())
        m_loaded = m_loading.get();
    if (!m_loaded.api)
        return Failure{m_loaded.failure};
    return {};
}

std::optional<TesseractEngine::Reading> TesseractEngine::read(Pix *picture, int dotsPerInch,
                                                              const std::stop_token &stop)
{
    // Reads with the segmentation mode taken from the settings.
    return readAs(m_pageSegmentationMode, picture, dotsPerInch, stop);
}

std::optional<TesseractEngine::Reading> TesseractEngine::readLine(Pix *picture, int dotsPerInch,
                                                                  const std::stop_token &stop)
{
    // The single-line mode applies to this read only, since every read sets its own mode again.
    return readAs(tesseract::PSM_SINGLE_LINE, picture, dotsPerInch, stop);
}

std::optional<TesseractEngine::Reading> TesseractEngine::readAs(int pageSegmentationMode, Pix *picture,
                                                                int dotsPerInch, const std::stop_token &stop)
{
    // Nothing is read when loading failed or a stop was already asked.
    if (!ready().ok() || stop.stop_requested())
        return std::nullopt;
    // Tesseract's OpenMP teams gain a page no time, and spin on the cores that the engines
    // reading beside them need.
    omp_set_max_active_levels(0);
    tesseract::TessBaseAPI &api = *m_loaded.api;
    api.SetPageSegMode(tesseract::PageSegMode(pageSegmentationMode));
    api.SetImage(picture);
    api.SetSourceResolution(dotsPerInch);
    // Asked between words: recognition ends soon after a stop.
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = [](void *token, int) {
        return static_cast<const std::stop_token *>(token)->stop_requested();
    };
    // The monitor holds the token's address, which stays valid throughout Recognize because `stop`
    // outlives the call.
    monitor.cancel_this = const_cast<std::stop_token *>(&stop);
    std::optional<Reading> reading;
    // Words are collected only when recognition succeeded and no stop arrived meanwhile; otherwise
    // nullopt is returned.
    if (api.Recognize(&monitor) == 0 && !stop.stop_requested())
        reading = recognizedWords(api, m_corrections);
    // Drops the picture and the results but keeps the language data loaded.
    api.Clear();
    return reading;
}

} // namespace kestrova
