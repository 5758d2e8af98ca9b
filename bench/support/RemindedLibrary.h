#pragma once

#include "StoredLibrary.h"

#include "core/ReminderCoordinator.h"
#include "core/WarrantyRepository.h"
#include "core/WidgetPublisher.h"
#include "platform/FreedesktopNotificationCenter.h"
#include "platform/Preferences.h"
#include "support/FakeWidgetCenter.h"

#include <sys/types.h>

#include <memory>
#include <utility>

namespace kestrova::bench {

// The application's store and reminder writers over a stored library, reminders on and their
// first rewrite done: what the benchmarks of the save path write through.
struct RemindedLibrary {
    // The `i`th of a library bought in the last few months with two years of cover: every one gets
    // a reminder.
    static WarrantyPtr running(int i);
    // The library of `count` such warranties.
    static const StoredLibrary &of(int count);

    explicit RemindedLibrary(const StoredLibrary &library);

    // Changes whenever the pending reminder file is replaced: every rewrite renames a new file
    // into place.
    using FileIdentity = std::pair<ino_t, qint64>;
    FileIdentity pendingFile() const;
    // No write waits for the store or the reminder writer, and the reminder file was replaced
    // since `before`.
    bool landedSince(const FileIdentity &before) const;

    std::unique_ptr<WarrantyRepository> repository;
    Preferences preferences;
    FreedesktopNotificationCenter center;
    test::FakeWidgetCenter widgetCenter;
    WidgetPublisher publisher;
    // Made once the reminders are on, so that switching them on asks no notification server.
    std::unique_ptr<ReminderCoordinator> coordinator;
    // The first rewrite ended in time.
    bool ready = false;
};

} // namespace kestrova::bench
