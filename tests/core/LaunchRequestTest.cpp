/*
 * Checks LaunchRequest::parse. The code keeps a launch's known flags, kestrova links and readable
 * regular files, and records every other argument as rejected. The fixture creates a temporary
 * directory holding a 100-byte reçu.pdf and a subfolder. Relative paths are parsed against that
 * directory, with the flags SystemShortcuts declares. The tests cover what is kept, what is
 * dropped, the French refusal for each drop, and the cap on arguments examined. They also check
 * that arguments(), re-parsed from the root directory, gives the same request.
 */
#include "core/LaunchRequest.h"
#include "core/SystemShortcuts.h"
#include "platform/UserFileReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

class LaunchArguments : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Small enough to pass the size check, so any refusal of it in a test comes from something
        // else.
        write(QStringLiteral("reçu.pdf"), 100);
        QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
    }

    QString write(const QString &name, qint64 size)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // resize sets the size without writing content. EXPECT is used instead of ASSERT because a
        // helper that returns a value cannot use ASSERT.
        EXPECT_TRUE(file.resize(size));
        return file.fileName();
    }

    LaunchRequest parse(const QStringList &arguments) const
    {
        // Relative names are resolved against the temporary directory, not the process's working
        // directory.
        return LaunchRequest::parse(arguments, m_dir.path(), SystemShortcuts::launchFlags());
    }

    QTemporaryDir m_dir;
};

TEST_F(LaunchArguments, KeepsKnownFlagsAcceptedLinksAndRegularFiles)
{
    const QString pdf = m_dir.filePath(QStringLiteral("reçu.pdf"));
    const auto request = parse({QStringLiteral("--add-warranty"), QStringLiteral("kestrova://filter/expired"),
                                QStringLiteral("reçu.pdf"), QUrl::fromLocalFile(pdf).toString(),
                                QStringLiteral("kestrova://action/add")});
    EXPECT_EQ(request.flags, QStringList{"--add-warranty"});
    EXPECT_EQ(request.links, (QStringList{"kestrova://filter/expired", "kestrova://action/add"}));
    EXPECT_EQ(request.files, (QStringList{pdf, pdf}));
    EXPECT_TRUE(request.rejected.isEmpty());
    // What is forwarded parses the same from anywhere.
    EXPECT_EQ(LaunchRequest::parse(request.arguments(), QDir::rootPath(), SystemShortcuts::launchFlags())
                  .arguments(),
              request.arguments());
}

TEST_F(LaunchArguments, DropsEverythingElse)
{
    // One byte over the cap, so its size alone gets it refused.
    write(QStringLiteral("huge.pdf"), UserFileReader::maxBytes + 1);
    const QStringList others{QStringLiteral("--delete-everything"),
                             QStringLiteral("kestrova://settings/open"),
                             QStringLiteral("kestrova://action/new"),
                             QStringLiteral("https://example.org/a.pdf"),
                             QStringLiteral("missing.pdf"),
                             QStringLiteral("folder"),
                             QStringLiteral("huge.pdf"),
                             QStringLiteral("file://otherhost/a.pdf")};
    const auto request = parse(others);
    EXPECT_TRUE(request.isEmpty());
    // rejected keeps the arguments exactly as given and in their order.
    EXPECT_EQ(request.rejected, others);
}

struct RefusalCase {
    const char *label;
    const char *argument;
    const char *text; // %1: the argument's absolute path
};
class LaunchRefusal : public LaunchArguments, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LaunchRefusal, SaysInFrenchWhyAnArgumentIsNotActedOn)
{
    write(QStringLiteral("huge.pdf"), UserFileReader::maxBytes + 1);
    const QString argument = QString::fromUtf8(GetParam().argument);
    const auto request = parse({argument});
    // Each single argument here must leave exactly one unhandled entry, which refusalText() then
    // describes.
    ASSERT_EQ(request.unhandled.size(), 1);
    const QString absolute = m_dir.filePath(argument);
    const QString text = QString::fromUtf8(GetParam().text);
    // Only rows whose text contains %1 get the absolute path filled in. Link and web-address rows
    // quote the argument unchanged.
    EXPECT_EQ(request.refusalText(), text.contains(QStringLiteral("%1")) ? text.arg(absolute) : text);
    // Handed to the running window, it reads the same.
    EXPECT_EQ(LaunchRequest::parse(request.arguments(), QDir::rootPath(), SystemShortcuts::launchFlags())
                  .refusalText(),
              request.refusalText());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, LaunchRefusal,
    ::testing::Values(
        RefusalCase{"UnknownLink", "kestrova://bogus",
                    "Kestrova ne reconnaît pas le lien «\u00A0kestrova://bogus\u00A0»."},
        RefusalCase{"UnknownAction", "kestrova://action/new",
                    "Kestrova ne reconnaît pas le lien «\u00A0kestrova://action/new\u00A0»."},
        RefusalCase{
            "WebAddress", "https://example.org/a.pdf",
            "Kestrova n'ouvre pas «\u00A0https://example.org/a.pdf\u00A0» : seuls ses propres liens et les "
            "fichiers de cet ordinateur s'ouvrent avec lui."},
        RefusalCase{"MissingFile", "missing.pdf",
                    "Le fichier «\u00A0%1\u00A0» n'a pas pu être lu : il n'existe pas (ENOENT 2)."},
        RefusalCase{"Folder", "folder", "«\u00A0%1\u00A0» n'est pas un fichier ordinaire."},
        RefusalCase{"OverTheCap", "huge.pdf",
                    "Le fichier «\u00A0%1\u00A0» dépasse la taille acceptée (50 Mo)."},
        RefusalCase{
            "RemoteFile", "file://otherhost/a.pdf",
            "Le fichier «\u00A0//otherhost/a.pdf\u00A0» n'a pas pu être lu : il n'existe pas (ENOENT 2)."}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(LaunchArguments, LooksAtNoMoreThanTheFirstArgumentsOfALaunch)
{
    // 40000 copies of one readable file. The first maxArguments are kept as files and every copy
    // beyond is counted as rejected.
    const QStringList arguments(40000, QStringLiteral("reçu.pdf"));
    const auto request = parse(arguments);
    EXPECT_EQ(request.files.size(), LaunchRequest::maxArguments);
    EXPECT_EQ(request.rejected.size(), arguments.size() - LaunchRequest::maxArguments);
}

} // namespace
