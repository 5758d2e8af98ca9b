#pragma once

#include "corrections/RecognizedWord.h"
#include "platform/ocr/TesseractEngine.h"
#include "platform/ocr/TextRecognizer.h"

#include <QList>

#include <memory>
#include <optional>

struct Pix;

namespace kestrova {

// Tesseract 5 with its LSTM engine and dictionaries, French then English. The engine starts
// loading its language data when the recogniser is made, so that the loading overlaps the
// decoding and preparing of the first picture, and keeps it for the next documents. Only the
// print of a page is read: blank paper is cut away first.
class TesseractRecognizer final : public TextRecognizer {
public:
    struct Settings {
        QString dataPath; // empty: the preferred data below
        QString languages = QStringLiteral("fra+eng");
        // Automatic layout finds the most text, side columns and shaded headers included; the
        // printed rows are rebuilt from the words' positions afterwards.
        int pageSegmentationMode = 3;
        // Pictures rarely tell their density truly. Left to guess it from the letters, the
        // engine takes small lone characters, such as a quantity "1" alone in its column, for
        // specks; a photo's softer letters need the smaller figure.
        int scanDotsPerInch = 200;
        int photoDotsPerInch = 96;
        ReadingCorrections corrections;
        // Runs on the engine's loading thread before its data is read: lets a test hold it.
        std::function<void()> loadingStarts;
    };

    // The folder of the more accurate French and English data when installed, else empty
    // (Debian's data), said once on standard error.
    static QString preferredDataPath();

    TesseractRecognizer();
    explicit TesseractRecognizer(Settings settings);
    ~TesseractRecognizer() override;

    Result<QStringList> recognize(const QImage &image, std::stop_token stop) override;

private:
    // The words of one recognition, and how surely they were read.
    struct Reading {
        explicit Reading(QList<RecognizedWord> read);
        bool isBetterThan(const Reading &other) const;
        // Enough words read surely that no other preparation needs trying.
        bool isClear() const;

        QList<RecognizedWord> words;
        int confidentWords = 0;
        double meanConfidence = 0;
        int turnsToUpright = 0; // of the page, as most words' lines run
        bool liesSideways = false;
    };

    std::optional<Reading> read(Pix *pix, int dotsPerInch, const std::stop_token &stop);
    std::optional<Reading> readPage(Pix *gray, bool photo, const std::stop_token &stop);
    // Clockwise quarter turns that set the page upright, 0 when unsure.
    int quarterTurnsToUpright(Pix *pix);

    Settings m_settings;
    TesseractEngine m_engine;
    std::unique_ptr<tesseract::TessBaseAPI> m_orientation;
    bool m_orientationMissing = false;
};

} // namespace kestrova
