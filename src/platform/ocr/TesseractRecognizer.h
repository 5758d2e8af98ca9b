#pragma once

#include "platform/ocr/TextRecognizer.h"

#include <memory>

namespace tesseract {
class TessBaseAPI;
}

namespace kestrova {

// Tesseract 5 with its LSTM engine and dictionaries, French then English. The engine loads
// its language data on first use and keeps it for the next documents.
class TesseractRecognizer final : public TextRecognizer {
public:
    struct Settings {
        QString dataPath;                                  // empty: Tesseract's own default
        QString languages = QStringLiteral("fra+eng");
        // Single column of lines of varying size: a till ticket's label and its right-aligned
        // amount stay on one line, and shaded table headers are kept.
        int pageSegmentationMode = 4;
    };

    TesseractRecognizer();
    explicit TesseractRecognizer(Settings settings);
    ~TesseractRecognizer() override;

    Outcome recognize(const QImage &image) override;

private:
    bool start(QString *failure);

    Settings m_settings;
    std::unique_ptr<tesseract::TessBaseAPI> m_api;
    bool m_started = false;
};

} // namespace kestrova
