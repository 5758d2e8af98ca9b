/*
 * Tests the French title and message that UnansweredLaunch builds when a launch cannot reach the
 * running window. The message gives the reason, then the files and links left unopened, then what
 * the person can do. The blockingLock argument chooses the cause: an empty string means a running
 * instance did not answer, while a path means its lock file cannot be checked or removed.
 */
#include "core/UnansweredLaunch.h"

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

struct UnansweredCase {
    const char *label;
    // Empty for a running but silent instance; otherwise the path of the lock, which the expected
    // texts quote.
    const char *blockingLock;
    const char *title;
    // Said whether or not the launch carried anything.
    const char *reason;
    const char *whatToDo;
};

class UnansweredLaunchText : public ::testing::TestWithParam<UnansweredCase> {};

// A launch that cannot reach the running window names every document and link it leaves unopened,
// why, and what the person can do.
TEST_P(UnansweredLaunchText, NamesWhatWasNotOpenedWhyAndWhatToDo)
{
    const UnansweredCase &c = GetParam();
    // The launch carries a flag, a link and a file with non-ASCII characters. The expected list
    // shows the file, then the link, each on its own line and followed by a blank line, so the
    // flag is not among those lines.
    LaunchRequest launch;
    launch.flags = QStringList{QStringLiteral("--add-warranty")};
    launch.links = QStringList{QStringLiteral("kestrova://filter/expired")};
    launch.files = QStringList{QString::fromUtf8("/home/léa/Reçus/facture été.pdf")};
    const UnansweredLaunch unanswered(launch, QString::fromUtf8(c.blockingLock));

    EXPECT_EQ(unanswered.title(), QString::fromUtf8(c.title));
    const QString message = unanswered.message();
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.reason))) << message.toStdString();
    EXPECT_TRUE(
        message.contains(QString::fromUtf8("Ce qui suit n'a pas été ouvert :\n/home/léa/Reçus/facture "
                                           "été.pdf\nkestrova://filter/expired\n\n")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.whatToDo))) << message.toStdString();

    // A launch carrying nothing still gives the reason, but no list of unopened items.
    const QString bare = UnansweredLaunch(LaunchRequest{}, QString::fromUtf8(c.blockingLock)).message();
    EXPECT_FALSE(bare.contains(QStringLiteral("Ce qui suit"))) << bare.toStdString();
    // The reason starts the message whether or not the launch carried anything.
    EXPECT_TRUE(bare.startsWith(QString::fromUtf8(c.reason)));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, UnansweredLaunchText,
    ::testing::Values(
        UnansweredCase{"RunningButSilent", "", "Kestrova ne répond pas",
                       "Kestrova est déjà ouvert, mais sa fenêtre n'a pas répondu.",
                       "Attendez qu'il réponde, ou quittez-le, puis recommencez."},
        UnansweredCase{
            "LockThatCannotBeRemoved", "/home/léa/.local/share/Kestrova/kestrova.lock",
            "Kestrova ne peut pas démarrer",
            "Kestrova ne peut pas vérifier qu'il n'est ouvert qu'une fois : son fichier de verrou "
            "« /home/léa/.local/share/Kestrova/kestrova.lock » est un dossier, ou le fichier d'un "
            "autre utilisateur, que Kestrova ne peut ni lire ni supprimer.",
            "Ce verrou peut être supprimé sans risque quand Kestrova n'est pas ouvert, par exemple "
            "avec la commande « sudo rm -r '/home/léa/.local/share/Kestrova/kestrova.lock' ». "
            "Relancez ensuite Kestrova."}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
