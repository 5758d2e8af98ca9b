#pragma once

#include <QString>

namespace kestrova {

// The per-user folder of the application's own data: the store and the files beside it.
QString dataDirectory();

} // namespace kestrova
