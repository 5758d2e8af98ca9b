/*
 * Checks how OpenRequestHandler turns deep links, opened files, launch arguments and shortcut
 * requests left in settings into changes on a WarrantyViewModel and into signals. The fixture uses
 * one temporary directory for the written documents and for a settings file. One Preferences on
 * that file is shared with the handler, and a spy records each emission of importedReceiptData.
 * Documents are read away from the calling thread, so tests that open files wait on documentsRead
 * before they look at the spies. A shortcut from another process is mimicked by a second
 * Preferences that writes pending keys to the same file, which handleLaunch or
 * handlePendingIntentActions then act on.
 */
#include "core/OpenRequestHandler.h"
#include "core/LaunchRequest.h"
#include "core/SystemShortcuts.h"
#include "platform/Preferences.h"
#include "support/Succeeded.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kestrova;
using Filter = WarrantyViewModel::FilterOption;

namespace {

class OpenRequests : public ::testing::Test {
protected:
    // Writes bytes under name in the temporary directory and returns the absolute path, which
    // callers turn into a file URL or pass as a launch argument.
    QString document(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile closes when it goes out of scope on return, so the bytes are on disk before
        // any test hands the path to the handler.
        return file.fileName();
    }

    // Documents are read off the interface thread.
    bool documentsRead()
    {
        // qWaitFor keeps the event loop turning while it polls, so results sent back from the
        // reading thread can be delivered; it gives false after 10000 ms, and callers assert on
        // that.
        return QTest::qWaitFor([&] { return !m_handler.isReadingDocuments(); }, 10000);
    }

    // The file shared by m_settings and by every Preferences that shortcutElsewhere creates.
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("standard.conf")); }

    // A shortcut run from another process: its own settings object on the same file.
    void shortcutElsewhere(ShortcutIntent intent)
    {
        Preferences other(settingsPath());
        // test::succeeded turns the result of perform into a bool, so a failed write stops the
        // test here instead of showing up later as a wrong filter.
        ASSERT_TRUE(test::succeeded(SystemShortcuts::perform(intent, other)));
    }

    // Members are built in declaration order, and each one needs the ones above it: settingsPath()
    // needs m_dir, the handler needs the view model and settings, and the spy needs the handler.
    QTemporaryDir m_dir;
    Preferences m_settings{settingsPath()};
    WarrantyViewModel m_viewModel;
    OpenRequestHandler m_handler{m_viewModel, m_settings};
    // The first argument of each recorded emission is the document's bytes, which tests read back
    // with toByteArray().
    QSignalSpy m_receipts{&m_handler, &OpenRequestHandler::importedReceiptData};
};

// label names the generated test, url goes to handleOpenURL, and filter and addSheet are the
// expected view-model state afterwards.
struct LinkCase {
    const char *label;
    const char *url;
    Filter filter;
    bool addSheet;
};
class DeepLinks : public OpenRequests, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(DeepLinks, ChangeOnlyWhatTheLinkNames)
{
    // Starting from active instead of the default all lets a case tell a reset apart from no
    // change: UnknownValue must end at all, while OtherHost must stay at active.
    m_viewModel.setSelectedFilter(Filter::active);
    m_handler.handleOpenURL(QString::fromUtf8(GetParam().url));
    EXPECT_EQ(m_viewModel.selectedFilter(), GetParam().filter);
    EXPECT_EQ(m_viewModel.showingAddSheet(), GetParam().addSheet);
}

// Every filter-host link with a missing, unknown or capitalised value falls back to all. A
// capitalised host, another host, another scheme or an action other than add leaves the filter at
// active. Only action/add opens the add sheet.
INSTANTIATE_TEST_SUITE_P(
    Links, DeepLinks,
    ::testing::Values(LinkCase{"ExpiringSoon", "kestrova://filter/expiringSoon", Filter::expiringSoon, false},
                      LinkCase{"Expired", "kestrova://filter/expired", Filter::expired, false},
                      LinkCase{"UnknownValue", "kestrova://filter/expiring", Filter::all, false},
                      LinkCase{"NoPath", "kestrova://filter", Filter::all, false},
                      LinkCase{"LoneSlash", "kestrova://filter/", Filter::all, false},
                      LinkCase{"CapitalValue", "kestrova://filter/Active", Filter::all, false},
                      LinkCase{"CapitalHost", "kestrova://Filter/expired", Filter::active, false},
                      LinkCase{"Add", "kestrova://action/add", Filter::active, true},
                      LinkCase{"OtherAction", "kestrova://action/new", Filter::active, false},
                      LinkCase{"NoAction", "kestrova://action", Filter::active, false},
                      LinkCase{"OtherHost", "kestrova://settings/expired", Filter::active, false},
                      LinkCase{"OtherScheme", "https://filter/expired", Filter::active, false}),
    [](const auto &info) { return std::string(info.param.label); });

// Calls handleDeepLink directly; the filter changes to expired, but the category chosen beforehand
// must survive.
TEST_F(OpenRequests, FilterLinkKeepsTheChosenCategory)
{
    m_viewModel.setSelectedCategory(WarrantyCategory::audio);
    m_handler.handleDeepLink(QStringLiteral("kestrova://filter/expired"));
    EXPECT_EQ(m_viewModel.selectedCategory(), WarrantyCategory::audio);
    EXPECT_EQ(m_viewModel.selectedFilter(), Filter::expired);
}

TEST_F(OpenRequests, OpenedDocumentReachesTheAddSheetBeforeItOpens)
{
    const QString pdf = document(QStringLiteral("facture.pdf"), QByteArray("%PDF-1.7 ..."));
    bool hadBytesWhenOpened = false;
    // At the moment the sheet turns visible, this records whether the bytes were already emitted,
    // so it checks the order and not only the final state.
    QObject::connect(&m_viewModel, &WarrantyViewModel::showingAddSheetChanged,
                     [&] { hadBytesWhenOpened = m_receipts.size() == 1; });
    m_handler.handleOpenURL(QUrl::fromLocalFile(pdf).toString());
    ASSERT_TRUE(documentsRead());
    EXPECT_TRUE(m_viewModel.showingAddSheet());
    EXPECT_TRUE(hadBytesWhenOpened);
    ASSERT_EQ(m_receipts.size(), 1);
    // Before it goes to handleOpenURL, the path is wrapped as a file URL string, so the handler
    // must turn it back into a local path.
    EXPECT_EQ(m_receipts.first().first().toByteArray(), QByteArray("%PDF-1.7 ..."));

    // A second document while the sheet is shown only replaces the bytes.
    m_handler.handleOpenURL(QUrl::fromLocalFile(document(QStringLiteral("b.png"), "png")).toString());
    ASSERT_TRUE(documentsRead());
    // The sheet is already showing, so only a second importedReceiptData emission is expected,
    // carrying the newer bytes.
    ASSERT_EQ(m_receipts.size(), 2);
    EXPECT_EQ(m_receipts.last().first().toByteArray(), QByteArray("png"));
}

TEST_F(OpenRequests, UnreadableDocumentOpensNothingAndSaysWhyInFrench)
{
    // One refusal is expected for each unusable request, each with its own French text; the path
    // sits inside guillemets with no-break spaces.
    QSignalSpy refused(&m_handler, &OpenRequestHandler::openRefused);
    const QString missing = m_dir.filePath(QStringLiteral("missing.pdf"));
    m_handler.handleOpenURL(QUrl::fromLocalFile(missing).toString());
    // The temporary directory exists but is not a regular file, so it gets the second message
    // instead of a read error.
    m_handler.handleOpenURL(QUrl::fromLocalFile(m_dir.path()).toString());
    ASSERT_TRUE(documentsRead());
    EXPECT_TRUE(m_receipts.isEmpty());
    EXPECT_FALSE(m_viewModel.showingAddSheet());
    ASSERT_EQ(refused.size(), 2);
    EXPECT_EQ(refused[0].first().toString(),
              QStringLiteral("Le fichier «\u00A0%1\u00A0» n'a pas pu être lu : il n'existe pas (ENOENT 2).")
                  .arg(missing));
    EXPECT_EQ(refused[1].first().toString(),
              QStringLiteral("«\u00A0%1\u00A0» n'est pas un fichier ordinaire.").arg(m_dir.path()));
}

// At the first start as from a later launch handed over: what cannot be acted on is said.
TEST_F(OpenRequests, UnknownLinksAndMissingFilesOfALaunchAreSaidInFrench)
{
    QSignalSpy refused(&m_handler, &OpenRequestHandler::openRefused);
    QSignalSpy activations(&m_handler, &OpenRequestHandler::activationRequested);
    // Parsing with m_dir.path() as the working directory resolves the relative absent.pdf. The
    // later handleLaunch is given "/" as its directory, and the expected message still shows the
    // path under m_dir.
    const LaunchRequest later = LaunchRequest::parse(
        {QStringLiteral("kestrova://bogus"), QStringLiteral("absent.pdf")}, m_dir.path(), {});
    // Handed over from anywhere, it still names the file meant.
    m_handler.handleLaunch(later.arguments(), QStringLiteral("/"));
    ASSERT_EQ(refused.size(), 1);
    // Both problems of one launch arrive in a single openRefused emission, one line each, with the
    // link first.
    EXPECT_EQ(refused[0].first().toString(),
              QStringLiteral("Kestrova ne reconnaît pas le lien «\u00A0kestrova://bogus\u00A0».\n"
                             "Le fichier «\u00A0%1\u00A0» n'a pas pu être lu : il n'existe pas (ENOENT 2).")
                  .arg(m_dir.filePath(QStringLiteral("absent.pdf"))));
    // The launch still asks once for the window to be activated, even though nothing in it could
    // be acted on, and the filter stays at its default all.
    EXPECT_EQ(activations.size(), 1);
    EXPECT_EQ(m_viewModel.selectedFilter(), Filter::all);
    EXPECT_FALSE(m_viewModel.showingAddSheet());
}

TEST_F(OpenRequests, PendingFilterAndActionAreBothHandledAndRemoved)
{
    m_viewModel.setSelectedFilter(Filter::expired);
    // Both intents are written through a second Preferences, as another process would write them,
    // before the handler looks.
    shortcutElsewhere(ShortcutIntent::openAllWarranties);
    shortcutElsewhere(ShortcutIntent::addWarranty);
    m_handler.handlePendingIntentActions();
    EXPECT_EQ(m_viewModel.selectedFilter(), Filter::all);
    EXPECT_TRUE(m_viewModel.showingAddSheet());
    // A fresh Preferences on the same file finds neither key afterwards, so removing them reached
    // the file.
    const Preferences reread(settingsPath());
    EXPECT_FALSE(reread.value(SystemShortcuts::pendingFilterKey));
    EXPECT_FALSE(reread.value(SystemShortcuts::pendingActionKey));
}

TEST_F(OpenRequests, UnknownPendingValuesAreDroppedAndTheFilterFallsBackToAll)
{
    m_viewModel.setSelectedFilter(Filter::expired);
    // These values are set directly instead of through perform; neither is one the handler
    // accepts, so the filter goes to all, the sheet stays closed and the action key is still
    // removed.
    m_settings.setValue(SystemShortcuts::pendingFilterKey, QStringLiteral("Expirées"));
    m_settings.setValue(SystemShortcuts::pendingActionKey, QStringLiteral("add"));
    m_handler.handlePendingIntentActions();
    EXPECT_EQ(m_viewModel.selectedFilter(), Filter::all);
    EXPECT_FALSE(m_viewModel.showingAddSheet());
    EXPECT_FALSE(m_settings.value(SystemShortcuts::pendingActionKey));
}

TEST_F(OpenRequests, ShortcutUsedWhileTheWindowIsShownActsAtOnce)
{
    QSignalSpy activations(&m_handler, &OpenRequestHandler::activationRequested);
    // With the window marked as shown, a launch carrying the shortcut flag applies the pending
    // filter at once and asks for one activation.
    m_handler.setWindowShown(true);
    shortcutElsewhere(ShortcutIntent::openExpiringWarranties);
    m_handler.handleLaunch({QStringLiteral("--open-expiring-warranties")}, QStringLiteral("/"));
    EXPECT_EQ(m_viewModel.selectedFilter(), Filter::expiringSoon);
    EXPECT_EQ(activations.size(), 1);
}

TEST_F(OpenRequests, ShortcutUsedWhileTheWindowIsHiddenWaitsForItsAppearance)
{
    shortcutElsewhere(ShortcutIntent::openExpiringWarranties);
    // The window was never marked as shown, so the same launch leaves the filter at all until
    // handlePendingIntentActions runs.
    m_handler.handleLaunch({QStringLiteral("--open-expiring-warranties")}, QStringLiteral("/"));
    EXPECT_EQ(m_viewModel.selectedFilter(), Filter::all);
    m_handler.handlePendingIntentActions();
    EXPECT_EQ(m_viewModel.selectedFilter(), Filter::expiringSoon);
}

TEST_F(OpenRequests, ForwardedLaunchOpensLinksAndDocumentsButNothingElse)
{
    const QString pdf = document(QStringLiteral("reçu.pdf"), QByteArray("%PDF"));
    // The filter link and the relative reçu.pdf, resolved against m_dir.path(), are acted on;
    // --remove-all and the settings link change nothing that is checked.
    m_handler.handleLaunch({QStringLiteral("kestrova://filter/expired"), QStringLiteral("reçu.pdf"),
                            QStringLiteral("--remove-all"), QStringLiteral("kestrova://settings")},
                           m_dir.path());
    // The filter changes synchronously; the document only arrives after documentsRead.
    EXPECT_EQ(m_viewModel.selectedFilter(), Filter::expired);
    ASSERT_TRUE(documentsRead());
    EXPECT_EQ(m_receipts.size(), 1);
    EXPECT_TRUE(m_viewModel.showingAddSheet());
}

// A hundred documents handed over at once: the window stays free while they are looked at, only
// the last readable one is read, and its bytes reach the add sheet.
TEST_F(OpenRequests, ManyOpenedDocumentsAreReadOffTheInterfaceThreadAndOnlyTheLastCounts)
{
    QStringList arguments;
    for (int i = 0; i < 100; ++i)
        arguments << document(QStringLiteral("facture-%1.pdf").arg(i),
                              QByteArray("%PDF-") + QByteArray::number(i));
    // A missing file comes last, after one hundred readable ones.
    arguments << m_dir.filePath(QStringLiteral("missing.pdf"));
    m_handler.handleLaunch(arguments, m_dir.path());
    // Checked right after handleLaunch returns and before the event loop turns, so any emission
    // here would mean a read on the calling thread.
    EXPECT_TRUE(m_receipts.isEmpty()); // nothing read on the calling thread
    ASSERT_TRUE(documentsRead());
    ASSERT_EQ(m_receipts.size(), 1);
    // Only the first arguments of a launch are looked at.
    EXPECT_EQ(m_receipts.first().first().toByteArray(),
              QByteArray("%PDF-") + QByteArray::number(LaunchRequest::maxArguments - 1));
    EXPECT_TRUE(m_viewModel.showingAddSheet());
}

TEST_F(OpenRequests, DocumentsOpenedOneAfterAnotherArriveInOrder)
{
    // Three opens in a row, without waiting in between: each one yields its own emission, and the
    // last bytes are those of c.pdf, so the results keep the order of the requests.
    for (const char *name : {"a.pdf", "b.pdf", "c.pdf"})
        m_handler.handleOpenURL(QUrl::fromLocalFile(document(QString::fromLatin1(name), name)).toString());
    ASSERT_TRUE(documentsRead());
    ASSERT_EQ(m_receipts.size(), 3);
    EXPECT_EQ(m_receipts.last().first().toByteArray(), QByteArray("c.pdf"));
}

} // namespace
