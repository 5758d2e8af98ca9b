/*
 * A widget centre that counts every reload of all timelines and remembers the thread the last one
 * ran on.
 */
#pragma once

#include "platform/WidgetCenter.h"

#include <QThread>

namespace kestrova::test {

class FakeWidgetCenter final : public WidgetCenter {
public:
    void reloadAllTimelines() override
    {
        ++reloads;
        reloadThread = QThread::currentThread();
    }
    int reloads = 0;
    QThread *reloadThread = nullptr;
};

} // namespace kestrova::test
