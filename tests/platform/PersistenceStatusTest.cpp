/*
 * Checks that persistenceStatusFrom maps an optional stored string to a PersistenceStatus, and
 * that rawValue writes each status as a string that reads back to the same status.
 */
#include "platform/PersistenceStatus.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

struct StatusCase {
    const char *stored; // nullptr: the key is absent
    PersistenceStatus status;
};

class StoredStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StoredStatus, IsReadOnceIntoItsStore)
{
    const std::optional<QString> stored =
        GetParam().stored ? std::optional<QString>(QString::fromLatin1(GetParam().stored)) : std::nullopt;
    EXPECT_EQ(persistenceStatusFrom(stored), GetParam().status);
}

// An absent key reads as icloud. Only the exact lowercase names match their status. Anything else,
// including a different case or an empty string, reads as memory.
INSTANTIATE_TEST_SUITE_P(Values, StoredStatus,
                         ::testing::Values(StatusCase{nullptr, PersistenceStatus::icloud},
                                           StatusCase{"icloud", PersistenceStatus::icloud},
                                           StatusCase{"local", PersistenceStatus::local},
                                           StatusCase{"memory", PersistenceStatus::memory},
                                           StatusCase{"iCloud", PersistenceStatus::memory},
                                           StatusCase{"", PersistenceStatus::memory}));

TEST(StoredStatus, WritesWhatItReads)
{
    for (PersistenceStatus status :
         {PersistenceStatus::icloud, PersistenceStatus::local, PersistenceStatus::memory})
        EXPECT_EQ(persistenceStatusFrom(rawValue(status)), status);
}

} // namespace
} // namespace kestrova
