#pragma once

#include "platform/Result.h"

#include <QString>

namespace kestrova {

// Why turning a document into text failed; the texts are shown to the user.
enum class OCRError { invalidImage, invalidPDF, ocrFailed };

inline QString errorDescription(OCRError error)
{
    switch (error) {
    case OCRError::invalidImage:
        return QStringLiteral("Impossible de lire l'image");
    case OCRError::invalidPDF:
        return QStringLiteral("Impossible de lire le PDF");
    case OCRError::ocrFailed:
        break;
    }
    return QString::fromUtf8("Échec de la reconnaissance de texte");
}

// The text of a document, possibly empty, or why there is none.
using DocumentText = Result<QString, OCRError>;

} // namespace kestrova
