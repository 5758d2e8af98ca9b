#pragma once

#include "platform/Result.h"

#include <QImage>
#include <QStringList>

#include <stop_token>

namespace kestrova {

// One text-recognition engine. An engine is used by one thread at a time.
class TextRecognizer {
public:
    virtual ~TextRecognizer() = default;
    // The recognised lines in reading order, or why the engine failed (in English). Once `stop`
    // is requested the engine gives up soon, failed, instead of reading on.
    virtual Result<QStringList> recognize(const QImage &image, std::stop_token stop) = 0;
};

} // namespace kestrova
