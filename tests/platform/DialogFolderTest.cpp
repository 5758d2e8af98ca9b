/*
 * Checks where file dialogs open. startAmong takes the last-used folder, then Documents, then
 * home, choosing the first that exists as a directory. start() must give a directory other than
 * the working one, and after remember() is handed a file path, start() must give that file's
 * folder.
 */
#include "platform/files/DialogFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// The order of these values must match the order of the expected array in the test, which they
// index.
enum class Folder { lastUsed, documents, home };

struct StartCase {
    const char *label;
    bool lastUsedExists;
    bool documentsExists;
    Folder expected;
};

class DialogStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(DialogStart, OpensInTheFirstFolderThatIsThere)
{
    // Each case builds its own folders in a fresh temporary root, and that root plays the home
    // folder, so it always exists.
    QTemporaryDir root;
    const QDir dir(root.path());
    const QString lastUsed = dir.filePath(QStringLiteral("Téléchargements"));
    const QString documents = dir.filePath(QStringLiteral("Documents"));
    const QString home = root.path();
    if (GetParam().lastUsedExists) {
        ASSERT_TRUE(dir.mkdir(QStringLiteral("Téléchargements")));
    }
    if (GetParam().documentsExists) {
        ASSERT_TRUE(dir.mkdir(QStringLiteral("Documents")));
    }
    // Indexed by the case's Folder value: lastUsed 0, documents 1, home 2.
    const QString expected[] = {lastUsed, documents, home};
    EXPECT_EQ(DialogFolder::startAmong(lastUsed, documents, home), expected[int(GetParam().expected)])
        << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(Folders, DialogStart,
                         ::testing::Values(StartCase{"LastUsed", true, true, Folder::lastUsed},
                                           StartCase{"LastUsedRemoved", false, true, Folder::documents},
                                           // A fresh account: XDG names ~/Documents, nothing made it yet.
                                           StartCase{"NoDocumentsFolderYet", false, false, Folder::home},
                                           StartCase{"LastUsedWithoutDocuments", true, false,
                                                     Folder::lastUsed}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(DialogFolder, NeverTheWorkingDirectoryAndThenTheFolderLastChosen)
{
    QTemporaryDir chosen;
    const QString workingDirectory = QDir::currentPath();
    EXPECT_TRUE(QFileInfo(DialogFolder::start()).isDir());
    // When the working directory is home, home is a right answer, so the inequality is checked
    // only otherwise.
    if (workingDirectory != QDir::homePath()) {
        EXPECT_NE(DialogFolder::start(), workingDirectory);
    }
    // The remembered path names a file that was never made; start() must still give its folder.
    DialogFolder::remember(QDir(chosen.path()).filePath(QStringLiteral("facture.pdf")));
    EXPECT_EQ(DialogFolder::start(), chosen.path());
}

} // namespace
} // namespace kestrova
