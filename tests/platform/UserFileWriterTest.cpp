#include "support/StoreChild.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace kestrova {
namespace {

// A save of a receipt, a rewrite of the widget summary and of the preferences, where the disk or the
// system refuses part of it, run in a child of its own (a small disk of its own, a file-size limit): the
// reason is said and the file there before is untouched. A file this small sat whole in a write buffer, and
// its failure was never seen.
struct RefusedWrite {
    const char *name;
    std::vector<const char *> setUp;
    const char *reason;
    const char *held;
};

// The child's command that writes it, the name of the case's kind of file, and the refusal said for
// it when not the system's own reason (QSettings keeps that to itself).
struct WrittenFile {
    const char *command;
    const char *name;
    const char *refusal = nullptr;
    // A file the person chose to save: a refusal says that nothing was written where they chose.
    bool chosen = false;
};

// Stands for the case's own folder in a set-up.
constexpr const char *kCaseFolder = "FOLDER";

class UserFileWriting : public ::testing::TestWithParam<std::tuple<WrittenFile, RefusedWrite>> {};

TEST_P(UserFileWriting, WritesWholeOrSaysWhyAndKeepsTheFile)
{
    const auto &[file, refused] = GetParam();
    QTemporaryDir dir;
    QStringList arguments{QString::fromUtf8(file.command), dir.path()};
    for (const char *option : refused.setUp)
        arguments << (qstrcmp(option, kCaseFolder) == 0 ? dir.path() : QString::fromUtf8(option));
    const std::optional<QString> printed = test::inStoreChild(arguments);
    const bool mounts = arguments.filter(QStringLiteral("-disk")).size() > 0;
    if (!printed && mounts)
        GTEST_SKIP() << "this system lets no process mount a disk of its own";
    // A file-size limit killed the program that wrote past it.
    ASSERT_TRUE(printed) << "the child did not end normally";
    const QString reason = printed->section(QLatin1Char('\n'), 0, 0);
    const QString held = printed->section(QLatin1Char('\n'), 1);
    if (*refused.reason) {
        EXPECT_TRUE(reason.contains(QString::fromUtf8(file.refusal ? file.refusal : refused.reason)))
            << reason.toStdString();
        if (file.chosen) {
            EXPECT_TRUE(reason.endsWith(QString::fromUtf8(". Rien n'a été écrit à cet emplacement.")))
                << reason.toStdString();
        }
    } else
        EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
    EXPECT_EQ(held.toStdString(), refused.held);
}

const RefusedWrite kRoomy{"Roomy", {}, "", "whole"};
const RefusedWrite kRoomyOverAnEarlierFile{"RoomyOverAnEarlierFile", {"--existing"}, "", "whole"};
const RefusedWrite kFullDisk{"FullDisk", {"--small-disk", "--fill-disk"}, "le disque est plein", "absent"};
const RefusedWrite kFullDiskOverAnEarlierFile{"FullDiskOverAnEarlierFile",
                                              {"--small-disk", "--existing", "--fill-disk"},
                                              "le disque est plein",
                                              "kept"};
const RefusedWrite kFileSizeLimit{"FileSizeLimit",
                                  {"--file-size-limit", "1024"},
                                  "le fichier dépasse la taille qu'accepte ce système",
                                  "absent"};
const RefusedWrite kFileSizeLimitOverAnEarlierFile{"FileSizeLimitOverAnEarlierFile",
                                                   {"--existing", "--file-size-limit", "1024"},
                                                   "le fichier dépasse la taille qu'accepte ce système",
                                                   "kept"};
const RefusedWrite kReadOnlyDisk{"ReadOnlyDisk", {"--read-only-disk"}, "en lecture seule", "absent"};
const RefusedWrite kReadOnlyFolder{"ReadOnlyFolder",
                                   {"--read-only-folder", kCaseFolder},
                                   "le dossier choisi n'est pas accessible en écriture",
                                   "absent"};

// The receipt's cases keep their names of old.
std::string caseName(const ::testing::TestParamInfo<std::tuple<WrittenFile, RefusedWrite>> &info)
{
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Places, UserFileWriting,
                         ::testing::Combine(::testing::Values(WrittenFile{"write-file", "", nullptr, true},
                                                              WrittenFile{"write-summary", "Summary"}),
                                            ::testing::Values(kRoomy, kRoomyOverAnEarlierFile, kFullDisk,
                                                              kFullDiskOverAnEarlierFile, kFileSizeLimit,
                                                              kFileSizeLimitOverAnEarlierFile, kReadOnlyDisk,
                                                              kReadOnlyFolder)),
                         caseName);

// The preferences are QSettings' file: it keeps the file whole on a full or read-only disk, and the
// failure is said. A new file is made empty beforehand, for its permissions, so that case is left
// out; so are file-size limits, which cut QSettings' write short unseen.
INSTANTIATE_TEST_SUITE_P(SettingsPlaces, UserFileWriting,
                         ::testing::Combine(::testing::Values(WrittenFile{
                                                "write-preferences", "Preferences",
                                                "Failed to write the settings file"}),
                                            ::testing::Values(kRoomy, kRoomyOverAnEarlierFile,
                                                              kFullDiskOverAnEarlierFile, kReadOnlyDisk)),
                         caseName);

} // namespace
} // namespace kestrova
