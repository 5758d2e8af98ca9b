#pragma once

#include "platform/files/UserFileSaver.h"

#include <QTest>

namespace kestrova::test {

// Turns the event loop until every save asked of `saver` has answered.
inline bool savesAnswered(const UserFileSaver &saver)
{
    return QTest::qWaitFor([&] { return !saver.isSaving(); }, 10000);
}

} // namespace kestrova::test
