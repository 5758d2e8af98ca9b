#pragma once

#include "platform/WidgetCenter.h"

namespace kestrova::test {

class FakeWidgetCenter final : public WidgetCenter {
public:
    void reloadAllTimelines() override { ++reloads; }
    int reloads = 0;
};

} // namespace kestrova::test
