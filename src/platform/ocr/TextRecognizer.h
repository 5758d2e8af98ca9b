#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova {

// One text-recognition engine. An engine is used by one thread at a time.
class TextRecognizer {
public:
    struct Outcome {
        std::optional<QStringList> lines; // recognised lines in reading order, none when the engine failed
        QString failure;                  // English, why the engine failed
    };

    virtual ~TextRecognizer() = default;
    virtual Outcome recognize(const QImage &image) = 0;
};

} // namespace kestrova
