#pragma once

#include <QString>

namespace kestrova {

// Names read from outside (a map server's shops, streets and towns) are shown in one line or
// a marker's title; nothing longer is ever readable there, and a huge one costs seconds to lay out.
constexpr qsizetype maxOutsideNameLength = 200;

// `text` cut to at most `maxLength` characters, never between the halves of a surrogate pair.
QString cappedText(const QString &text, qsizetype maxLength = maxOutsideNameLength);

} // namespace kestrova
