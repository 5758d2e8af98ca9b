#pragma once

#include "core/LaunchRequest.h"

#include <QString>

namespace kestrova {

// What a launch that could not hand itself to the running window tells the person, so that the
// documents and links it carried are never lost unseen.
class UnansweredLaunch {
public:
    // `blockingLock`: the store lock that could be neither used nor removed, when that is why the
    // launch cannot tell whether Kestrova runs; empty when a running Kestrova did not answer.
    UnansweredLaunch(LaunchRequest launch, QString blockingLock);

    QString title() const;
    QString message() const;

private:
    LaunchRequest m_launch;
    QString m_blockingLock;
};

} // namespace kestrova
