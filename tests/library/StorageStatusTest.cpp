/*
 * Checks how StorageStatus describes a saved persistence status string together with an optional
 * error text. For each known status, an unknown spelling and an empty string, it checks the
 * colour, caption, title and message.
 */
#include "library/StorageStatus.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// No cloud service here: the texts say where the data is.
const char *const kCloud = "Vos données sont enregistrées sur cet appareil.";
// The same sentence as the device text, followed by a note that online sync is not available.
const char *const kLocal =
    "Vos données sont enregistrées sur cet appareil. La synchronisation en ligne n'est pas disponible.";
// The memory store refuses every save, so the chip says that, not that what is added will be lost.
const char *const kMemory = "Mode temporaire : le fichier de vos garanties n'a pas pu être ouvert. Il reste "
                            "intact, mais rien ne sera enregistré tant que Kestrova ne pourra pas l'ouvrir.";

// One row holds the raw status and error strings, as read back from preferences, and the four
// outputs the chip shows.
struct ChipCase {
    const char *name;
    const char *status;
    const char *error;
    NamedColor color;
    const char *caption;
    const char *title;
    const char *message;
};

class StorageChip : public ::testing::TestWithParam<ChipCase> {};

TEST_P(StorageChip, SaysWhichStoreHoldsTheData)
{
    const auto &c = GetParam();
    // The status string goes through persistenceStatusFrom, as it does in the application, while
    // the error string is passed as it is.
    const StorageStatus status(persistenceStatusFrom(QString::fromUtf8(c.status)),
                               QString::fromUtf8(c.error));
    EXPECT_EQ(status.color(), c.color);
    EXPECT_EQ(status.caption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(status.title(), QString::fromUtf8(c.title));
    EXPECT_EQ(status.message(), QString::fromUtf8(c.message));
}

// An error text is added after a blank line, under a technical-details heading; the memory case
// keeps both of its lines.
const std::string kLocalWithDetails = std::string(kLocal) + "\n\nDétails techniques :\nE";
const std::string kMemoryWithDetails =
    std::string(kMemory) + "\n\nDétails techniques :\nCloudKit: a\nLocal: b";

// The device case shows no details even when a leftover error is present. Status parsing is
// case-sensitive, so a different capitalisation or an empty string falls back to memory mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorageChip,
    ::testing::Values(
        ChipCase{"KeysAbsent", "icloud", "", NamedColor::StatusActive, "Cet appareil",
                 "Stockage sur cet appareil", kCloud},
        ChipCase{"CloudIgnoresLeftoverError", "icloud", "old", NamedColor::StatusActive, "Cet appareil",
                 "Stockage sur cet appareil", kCloud},
        ChipCase{"LocalWithoutError", "local", "", NamedColor::StatusWarning, "Local", "Stockage local",
                 kLocal},
        ChipCase{"LocalWithError", "local", "E", NamedColor::StatusWarning, "Local", "Stockage local",
                 kLocalWithDetails.c_str()},
        ChipCase{"MemoryWithErrors", "memory", "CloudKit: a\nLocal: b", NamedColor::StatusExpired, "Mémoire",
                 "Mode mémoire", kMemoryWithDetails.c_str()},
        ChipCase{"OtherCaseIsMemory", "iCloud", "", NamedColor::StatusExpired, "Mémoire", "Mode mémoire",
                 kMemory},
        ChipCase{"EmptyIsMemory", "", "", NamedColor::StatusExpired, "Mémoire", "Mode mémoire", kMemory}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrova
