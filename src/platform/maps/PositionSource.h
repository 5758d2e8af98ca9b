#pragma once

#include "platform/maps/GeoCoordinate.h"

#include <functional>
#include <optional>

class QObject;

namespace kestrova {

// Where the user is, roughly. No service, a refusal or no answer in time all give no position.
class PositionSource {
public:
    using Callback = std::function<void(std::optional<GeoCoordinate>)>;

    virtual ~PositionSource() = default;
    // Answers once, on the caller's thread, unless context is destroyed first.
    virtual void requestPosition(QObject *context, Callback done) = 0;
};

} // namespace kestrova
