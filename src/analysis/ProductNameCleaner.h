#pragma once

#include <QString>

namespace kestrova {

// Turns the upper-case abbreviations of computer and phone sellers («MBA 13 M3 8GO») into
// display names; any other designation passes unchanged.
namespace ProductNameCleaner {

QString cleanProductName(const QString &name);

} // namespace ProductNameCleaner

} // namespace kestrova
