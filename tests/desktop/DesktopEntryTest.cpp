/*
 * Checks the packaged .desktop file in three ways. It must pass desktop-file-validate when that
 * tool is installed. It must declare the URL scheme and the receipt MIME types. Its actions must
 * match SystemShortcuts::appShortcuts one to one and in order. readDesktopEntry parses the file
 * into groups of key-value pairs used by the last two tests.
 */
#include "core/SystemShortcuts.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QString kDesktopFile = QStringLiteral(KESTROVA_SOURCE_DIR "/packaging/kestrova.desktop");

using Groups = QMap<QString, QMap<QString, QString>>;

// QSettings reads ';' as a comment, so the entry is read line by line.
Groups readDesktopEntry()
{
    Groups groups;
    QFile file(kDesktopFile);
    // An unreadable file gives no groups, so later lookups return empty values and the
    // expectations fail instead of crashing.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QString group;
    while (!file.atEnd()) {
        // Trimming keeps the newline and surrounding blanks out of keys and values.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // A section header starts a new group; the following keys go into it until the next
        // header. Only the first '=' splits a line, so values may hold more of them.
        if (line.startsWith(u'[') && line.endsWith(u']'))
            group = line.mid(1, line.size() - 2);
        else if (const auto eq = line.indexOf(u'='); eq > 0 && !line.startsWith(u'#'))
            groups[group].insert(line.left(eq), line.mid(eq + 1));
    }
    return groups;
}

TEST(DesktopEntry, PassesDesktopFileValidate)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The test is skipped rather than failed where the validator is missing.
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    QProcess process;
    // Merged channels put the validator's messages into the failure output.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(validator, {kDesktopFile});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

TEST(DesktopEntry, OpensTheSchemeAndTheReceiptTypes)
{
    const auto entry = readDesktopEntry().value(QStringLiteral("Desktop Entry"));
    // The trailing ';' is part of the expected value.
    EXPECT_EQ(entry.value(QStringLiteral("MimeType")),
              QStringLiteral("x-scheme-handler/kestrova;application/pdf;image/jpeg;image/png;image/heic;"));
    // %U lets the launcher pass URLs and files to the program.
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("kestrova %U"));
}

TEST(DesktopEntry, OffersEachShortcutUnderItsTitleWithItsFlag)
{
    const Groups groups = readDesktopEntry();
    // Empty parts are dropped, so the trailing separator adds no action.
    const QStringList actions = groups.value(QStringLiteral("Desktop Entry"))
                                    .value(QStringLiteral("Actions"))
                                    .split(u';', Qt::SkipEmptyParts);
    const auto &shortcuts = kestrova::SystemShortcuts::appShortcuts();
    ASSERT_EQ(actions.size(), shortcuts.size());
    // Order matters: the i-th action must carry the i-th shortcut's title and launch flag.
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const auto action = groups.value(QStringLiteral("Desktop Action ") + actions[i]);
        EXPECT_EQ(action.value(QStringLiteral("Name")), shortcuts[i].shortTitle);
        EXPECT_EQ(action.value(QStringLiteral("Exec")),
                  QStringLiteral("kestrova ") + shortcuts[i].launchFlag);
    }
}

} // namespace
