/*
 * Checks the text mappings behind the settings window with table-driven cases and no window: the
 * sync status row chosen from a stored persistence status, the app theme's raw values and display
 * names, the version string built from a short version and a build, the about links built either
 * from a site address or from a directory of shipped pages, and how that pages directory is found
 * from a program's directory in an installation or a build tree.
 */
#include "library/AboutInfo.h"
#include "library/AppTheme.h"
#include "library/SyncStatus.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace kestrova;

// status is the stored text fed to persistenceStatusFrom; symbol, color and text are the row
// expected back.
struct SyncCase {
    const char *name;
    const char *status;
    const char *symbol;
    const char *color;
    const char *text;
};

class SyncStatusRow : public ::testing::TestWithParam<SyncCase> {};

TEST_P(SyncStatusRow, FollowsTheStoredStatusExactly)
{
    const auto &c = GetParam();
    const auto row = SyncStatus::of(persistenceStatusFrom(QString::fromUtf8(c.status)));
    EXPECT_EQ(row.symbol, QString::fromLatin1(c.symbol));
    EXPECT_EQ(row.colorName, QString::fromLatin1(c.color));
    EXPECT_EQ(row.text, QString::fromUtf8(c.text));
}

// Only the exact lower-case "icloud" and "local" get their own rows: "memory", a capitalised
// "Local" and an empty string all give the red unavailable row, so the match is case-sensitive and
// anything else falls to that row.
INSTANTIATE_TEST_SUITE_P(
    Statuses, SyncStatusRow,
    ::testing::Values(SyncCase{"icloud", "icloud", "checkmark.circle.fill", "green", "Activé"},
                      SyncCase{"local", "local", "exclamationmark.circle.fill", "orange", "Stockage local"},
                      SyncCase{"memory", "memory", "xmark.circle.fill", "red", "Indisponible"},
                      SyncCase{"capitalised", "Local", "xmark.circle.fill", "red", "Indisponible"},
                      SyncCase{"empty", "", "xmark.circle.fill", "red", "Indisponible"}),
    [](const auto &info) { return std::string(info.param.name); });

// Every theme survives rawValue then appThemeFromRawValue, and display names come in allAppThemes
// order; a capitalised "Light" and an empty string are not raw values.
TEST(AppTheme, RawValuesRoundTripAndOthersGiveNone)
{
    QStringList names;
    for (const AppTheme theme : allAppThemes()) {
        EXPECT_EQ(appThemeFromRawValue(rawValue(theme)), theme);
        names.append(displayName(theme));
    }
    EXPECT_EQ(names, (QStringList{"Système", "Clair", "Sombre"}));
    EXPECT_EQ(appThemeFromRawValue(QStringLiteral("Light")), std::nullopt);
    EXPECT_EQ(appThemeFromRawValue(QString()), std::nullopt);
}

// std::nullopt stands for a version or build that is absent.
struct VersionCase {
    const char *name;
    std::optional<QString> shortVersion;
    std::optional<QString> build;
    const char *text;
};

class AppVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(AppVersion, AddsTheBuildInParentheses)
{
    EXPECT_EQ(AboutInfo::appVersion(GetParam().shortVersion, GetParam().build),
              QString::fromLatin1(GetParam().text));
}

// The build goes in parentheses after the short version, a missing build is left out, and with
// neither the text is "1.0".
INSTANTIATE_TEST_SUITE_P(Entries, AppVersion,
                         ::testing::Values(VersionCase{"both", QStringLiteral("1.2"), QStringLiteral("45"),
                                                       "1.2 (45)"},
                                           VersionCase{"noBuild", QStringLiteral("1.2"), std::nullopt, "1.2"},
                                           VersionCase{"neither", std::nullopt, std::nullopt, "1.0"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Called with no arguments, appVersion starts with the project's version.
TEST(AboutInfo, BuildVersionIsTheProjectVersion)
{
    EXPECT_TRUE(AboutInfo::appVersion().startsWith(QStringLiteral("1.0.0")));
}

// With a site address the pages directory is ignored: the links are the address itself, then
// privacy and terms appended to it, in that order.
TEST(AboutInfo, SiteLinksPointToTheRootPrivacyAndTermsOfOneHost)
{
    const auto links = AboutInfo::links(QStringLiteral("https://kestrova.example/"), QString());
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links[0].title, QStringLiteral("Site web"));
    EXPECT_EQ(links[0].url, QUrl(QStringLiteral("https://kestrova.example/")));
    EXPECT_EQ(links[1].title, QStringLiteral("Politique de confidentialité"));
    EXPECT_EQ(links[1].url, QUrl(QStringLiteral("https://kestrova.example/privacy")));
    EXPECT_EQ(links[2].title, QStringLiteral("Conditions d'utilisation"));
    EXPECT_EQ(links[2].url, QUrl(QStringLiteral("https://kestrova.example/terms")));
}

// With no site address the links point into the source tree's shipped pages, and each must be an
// existing local file.
TEST(AboutInfo, WithoutSiteTheLinksOpenTheShippedPages)
{
    const QString pages = QStringLiteral(KESTROVA_SOURCE_DIR "/resources/pages");
    for (const auto &link : AboutInfo::links(QString(), pages)) {
        ASSERT_TRUE(link.url.isLocalFile()) << link.url.toString().toStdString();
        EXPECT_TRUE(QFileInfo(link.url.toLocalFile()).isFile()) << link.url.toString().toStdString();
    }
}

// Lays out a prefix with bin, src/app and share/kestrova/pages holding an index.html; from either
// starting directory pagesDirectory must find the same pages directory.
TEST(AboutInfo, FindsThePagesOfAnInstallationAndOfABuildTree)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("src/app")));
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("share/kestrova/pages")));
    QFile index(prefix.filePath(QStringLiteral("share/kestrova/pages/index.html")));
    // Opening for writing creates the empty index.html, so the pages directory has a file to be
    // found by.
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // cleanPath removes any "." or ".." parts, so the comparison holds whatever route
    // pagesDirectory takes to the directory.
    const QString expected = QDir::cleanPath(prefix.filePath(QStringLiteral("share/kestrova/pages")));
    EXPECT_EQ(AboutInfo::pagesDirectory(prefix.filePath(QStringLiteral("bin"))), expected);
    EXPECT_EQ(AboutInfo::pagesDirectory(prefix.filePath(QStringLiteral("src/app"))), expected);
}
