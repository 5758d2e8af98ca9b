#pragma once

#include <QByteArray>

namespace kestrova {

// Attachment bytes are a PDF when they begin with "%PDF" and hold more than those four bytes;
// everything else is treated as an image.
bool hasPdfSignature(const QByteArray &bytes);

} // namespace kestrova
