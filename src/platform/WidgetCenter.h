#pragma once

namespace kestrova {

// Asks whatever shows the warranty summary outside the application to read it again.
class WidgetCenter {
public:
    virtual ~WidgetCenter() = default;
    virtual void reloadAllTimelines() = 0;
};

} // namespace kestrova
