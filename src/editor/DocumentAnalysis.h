#pragma once

#include "analysis/ParsedWarrantyInfo.h"
#include "platform/ocr/OCRError.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace kestrova {

// The receipt engine as the editor uses it. Recognition and parsing run off the interface
// thread; each completion runs once, on the main thread, and only while `context` lives,
// so a closed editor never receives a late result.
class DocumentAnalysis {
public:
    virtual ~DocumentAnalysis() = default;
    virtual void extractPDFText(const QByteArray &pdf, QObject *context,
                                std::function<void(DocumentText)> done) = 0;
    // Undecodable bytes end in OCRError::invalidImage.
    virtual void recognizeImage(const QByteArray &image, QObject *context,
                                std::function<void(DocumentText)> done) = 0;
    virtual void parse(const QString &text, QObject *context,
                       std::function<void(ParsedWarrantyInfo)> done) = 0;
};

} // namespace kestrova
