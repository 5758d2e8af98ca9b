#pragma once

#include <QString>

namespace kestrova {

// A product name made fit to stand inside a proposed file name: "/", ":" and NUL become "-",
// so the name can neither choose the folder nor be cut short. Nothing else changes.
QString safeFileName(const QString &name);

} // namespace kestrova
