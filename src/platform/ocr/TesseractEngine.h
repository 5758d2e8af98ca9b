#pragma once

#include "corrections/ReadingCorrections.h"
#include "corrections/RecognizedWord.h"
#include "platform/Result.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>

struct Pix;

namespace tesseract {
class TessBaseAPI;
}

namespace kestrova {

// One Tesseract instance with its language data, which it starts loading on a thread of its
// own when made. Used by one thread at a time.
class TesseractEngine {
public:
    struct Settings {
        QString dataPath; // empty: Tesseract's default data
        QString languages;
        int pageSegmentationMode = 3;
        ReadingCorrections corrections; // of each word as read
        // Runs on the loading thread before the data is read: lets a test hold the loading.
        std::function<void()> loadingStarts;
    };

    // What the engine read on one picture: the words, and how many of them stand in blocks
    // facing up, right, down and left.
    struct Reading {
        QList<RecognizedWord> words;
        std::array<int, 4> wordsFacing{};
    };

    explicit TesseractEngine(Settings settings);
    ~TesseractEngine();

    // Waits for the loading, and says why it failed.
    Result<> ready();

    // Waits for the loading; nothing when it failed, or when `stop` was requested meanwhile.
    std::optional<Reading> read(Pix *picture, int dotsPerInch, const std::stop_token &stop);
    // The same for a picture holding one line of print, without looking for a layout.
    std::optional<Reading> readLine(Pix *picture, int dotsPerInch, const std::stop_token &stop);

private:
    struct Loaded {
        std::unique_ptr<tesseract::TessBaseAPI> api;
        QString failure;
    };
    static Loaded load(const Settings &settings);
    std::optional<Reading> readAs(int pageSegmentationMode, Pix *picture, int dotsPerInch,
                                  const std::stop_token &stop);

    int m_pageSegmentationMode;
    ReadingCorrections m_corrections;

    std::future<Loaded> m_loading;
    Loaded m_loaded;
};

} // namespace kestrova
