#pragma once

#include <QByteArray>

namespace kestrova {

enum class DocumentKind { pdf, image, other };

// Decided from the content, never from a file name: the PDF signature first, then the
// magic numbers of the image formats the editor reads.
DocumentKind documentKind(const QByteArray &bytes);

} // namespace kestrova
