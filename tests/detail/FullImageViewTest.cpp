/*
 * Tests the attachment sheet, which is built from raw bytes, a title and desktop file services.
 * PDFs get a PDF preview with an open button, while pictures get a fitted view with no open
 * button. Both kinds export through a save panel. RecordingDesktopFiles records what its opener
 * was given and answers from values each test sets before acting. Exports are checked only after
 * savesAnswered(view.saver()) returns. The confirmation toast's duration can be shortened through
 * the constructor's last argument. A final test checks the fitted view's letterboxing on its own.
 */
#include "attachments/FullImageView.h"
#include "platform/Diagnostics.h"

#include "attachments/FittedImageView.h"
#include "attachments/PDFPreviewView.h"
#include "ui/Theme.h"

#include "AttachmentSamples.h"
#include "RecordingDesktopFiles.h"
#include "RefusedSavePlaces.h"
#include "support/SavesAnswered.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using namespace std::chrono_literals;

namespace {

// findChild searches nested children too, and returns null when no button has that object name,
// which the tests use to assert that a button is absent.
QPushButton *button(const QWidget &view, const char *name)
{
    return view.findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

// Each test gets a fresh temporary folder to export into, and a recording desktop whose opener and
// save panel answers can be set before the sheet is built.
class FullImageViewTest : public ::testing::Test {
protected:
    // Removed with its contents when the fixture is destroyed, so exported files do not outlive
    // the test.
    QTemporaryDir dir;
    RecordingDesktopFiles desktop;
};

TEST_F(FullImageViewTest, PdfIsShownInThePdfViewerAndCanBeOpened)
{
    // A two-page PDF chooses the PDF viewer, and the title given becomes the window title.
    FullImageView view(makePdf(2), QStringLiteral("Ticket de caisse"), desktop.files);
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Ticket de caisse"));
    EXPECT_GE(view.minimumWidth(), 600);
    EXPECT_GE(view.minimumHeight(), 500);
    EXPECT_TRUE(qobject_cast<PDFPreviewView *>(view.content()));
    ASSERT_TRUE(button(view, "openButton"));
    EXPECT_EQ(button(view, "openButton")->text(), QStringLiteral("Ouvrir"));
    // Clicking the open button hands the document to the desktop opener, which records the path of
    // the file it was given.
    QTest::mouseClick(button(view, "openButton"), Qt::LeftButton);
    ASSERT_EQ(desktop.opener.opened.size(), 1);
    // The opener was given a file on disk; removing it keeps repeated runs from leaving copies
    // behind.
    QFile::remove(desktop.opener.opened.first());
}

// The pages take the focus so the keyboard can scroll them; they must then show they have it.
TEST_F(FullImageViewTest, ThePdfShowsItHasTheKeyboardFocus)
{
    FullImageView view(makePdf(1), QStringLiteral("Ticket de caisse"), desktop.files);
    view.show();
    view.activateWindow();
    // Focus only moves by Tab inside an active window, so the test waits for activation before
    // tabbing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    auto *preview = qobject_cast<PDFPreviewView *>(view.content());
    ASSERT_TRUE(preview);
    // Waits until the preview has finished checking the document, so its pages are in place before
    // the edge pixel is sampled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview->isChecking(); }, 5000));
    // The ring runs along the view's edges, where the page never reaches.
    const auto edge = [preview] { return preview->grab().toImage().pixelColor(1, preview->height() / 2); };
    // With the export button holding focus, the preview's edge must not yet show the focus colour.
    button(view, "exportButton")->setFocus(Qt::TabFocusReason);
    EXPECT_NE(edge(), Theme::instance().focus());
    // Tabs at most five times until focus lands inside the preview; the bound ends the loop if
    // focus never gets there, and the assertion below then fails.
    for (int tab = 0; tab < 5 && !preview->isAncestorOf(QApplication::focusWidget()); ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(preview->isAncestorOf(QApplication::focusWidget()));
    // The ring may appear on a later repaint, so the colour is polled for up to two seconds; on
    // failure the sampled colour's name is printed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edge() == Theme::instance().focus(); }, 2000))
        << qPrintable(edge().name());
}

// No application for PDFs (xdg-open failing): the sheet says so rather than nothing.
TEST_F(FullImageViewTest, AnOpeningNoApplicationTakesIsTold)
{
    // Set before the click: the opener answers with this failure, whose text must reach the
    // alert's informative text unchanged.
    desktop.opener.answer = Failure{QStringLiteral("Aucune application n'a pu ouvrir ce document.")};
    FullImageView view(makePdf(1), QStringLiteral("Ticket de caisse"), desktop.files);
    view.show();
    QTest::mouseClick(button(view, "openButton"), Qt::LeftButton);
    ASSERT_EQ(desktop.opener.opened.size(), 1);
    QFile::remove(desktop.opener.opened.first());
    // The alert may appear only after the click returns, so it is polled for instead of looked up
    // at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.findChild<QMessageBox *>() != nullptr; }, 5000));
    const QMessageBox *alert = view.findChild<QMessageBox *>();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->text(), QStringLiteral("Ouverture impossible"));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("Aucune application n'a pu ouvrir ce document."));
}

// One input for the sheet: a name for the test instance, the attachment bytes, and whether they
// must end in a fitted picture.
struct ContentCase {
    const char *name;
    QByteArray bytes;
    bool fitted;
};
class FullImageViewContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(FullImageViewContent, ImagesAreFittedAndUnreadableBytesLeaveBlack)
{
    RecordingDesktopFiles desktop;
    FullImageView view(GetParam().bytes, QStringLiteral("Photo du produit"), desktop.files);
    // Content that is not a PDF gets no open button, whatever the bytes are.
    EXPECT_FALSE(button(view, "openButton"));
    EXPECT_EQ(button(view, "exportButton")->text(), QStringLiteral("Exporter"));
    // Decoding can take a while, so this waits up to 15 s for the sheet to report its content
    // settled, readable or not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.isContentLoaded(); }, 15000));
    EXPECT_EQ(qobject_cast<FittedImageView *>(view.content()) != nullptr, GetParam().fitted);
    // Unreadable bytes leave no content widget at all, rather than an empty one.
    EXPECT_EQ(view.content() != nullptr, GetParam().fitted);
}

// The PDF signature alone yields neither a PDF viewer nor a picture. The garbage bytes are given
// with an explicit length of 10 (three control bytes plus seven letters) because their leading
// null byte would otherwise end the literal. Each instance is named by its name field.
INSTANTIATE_TEST_SUITE_P(Bytes, FullImageViewContent,
                         ::testing::Values(ContentCase{"Png", makePng(40, 30), true},
                                           ContentCase{"SignatureAlone", QByteArray("%PDF"), false},
                                           ContentCase{"Garbage", QByteArray("\x00\x01\x02garbage", 10),
                                                       false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FullImageViewTest, ExportShowsTheConfirmationForAWhile)
{
    // The save panel will answer with this path inside the temporary folder.
    desktop.savePanel.answer = dir.filePath("facture.pdf");
    // The last argument shortens the confirmation to 200 ms, so the test waits only briefly for it
    // to end.
    FullImageView view(makePdf(1), QStringLiteral("Ticket"), desktop.files, nullptr, 200ms);
    view.show();
    QTest::mouseClick(button(view, "exportButton"), Qt::LeftButton);
    // The sheet's state is checked only once the saver has its answer.
    ASSERT_TRUE(savesAnswered(view.saver()));
    EXPECT_TRUE(view.isShowingSaveSuccess());
    auto *toast = view.findChild<QWidget *>(QStringLiteral("saveSuccessToast"));
    ASSERT_TRUE(toast);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_TRUE(toast->findChild<QLabel *>() != nullptr);
    // Once the 200 ms pass, both the sheet's state and the toast widget must go; each is polled
    // separately.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isShowingSaveSuccess(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !toast->isVisible(); }, 1000));
}

TEST_F(FullImageViewTest, SecondExportDoesNotLengthenTheConfirmation)
{
    // Timers fire in the order they are due however late the event loop runs, so the test
    // compares when they are due, not how long anything took.
    constexpr std::chrono::milliseconds duration{400};
    // Makes a precise single-shot timer due after interval; its timeout is the reference point for
    // the check.
    const auto dueIn = [](std::chrono::milliseconds interval) {
        auto *timer = new QTimer;
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(true);
        timer->start(interval);
        return std::unique_ptr<QTimer>(timer);
    };
    desktop.savePanel.answer = dir.filePath("ticket.jpg");
    FullImageView view(makePng(10, 10), QStringLiteral("Ticket"), desktop.files, nullptr, duration);
    // exportFile runs the same export the button starts, without the window being shown.
    view.exportFile();
    ASSERT_TRUE(savesAnswered(view.saver()));
    // Due at 200 ms, halfway through the 400 ms confirmation, when it must still be showing.
    const auto halfway = dueIn(duration / 2);
    ASSERT_TRUE(QSignalSpy(halfway.get(), &QTimer::timeout).wait(10000));
    EXPECT_TRUE(view.isShowingSaveSuccess());
    view.exportFile();
    ASSERT_TRUE(savesAnswered(view.saver()));
    // Due after the first confirmation ends and before the end of one the second export restarted.
    const auto check = dueIn(duration * 3 / 4);
    // The 10 s wait only bounds a stuck loop; the timer's due time decides when the check runs.
    ASSERT_TRUE(QSignalSpy(check.get(), &QTimer::timeout).wait(10000));
    EXPECT_FALSE(view.isShowingSaveSuccess());
}

TEST_F(FullImageViewTest, FailedOrCancelledExportShowsNoConfirmation)
{
    FullImageView view(makePng(10, 10), QStringLiteral("Ticket"), desktop.files);
    // With no answer set on the save panel, this is the cancelled case, and no confirmation
    // follows.
    view.exportFile();
    EXPECT_FALSE(view.isShowingSaveSuccess());
    // A path under a folder that does not exist makes the write fail.
    desktop.savePanel.answer = dir.filePath("missing/ticket.jpg");
    // Captures what the failing export prints while this scope lasts.
    const DiagnosticsCapture captured;
    view.exportFile();
    ASSERT_TRUE(savesAnswered(view.saver()));
    EXPECT_FALSE(view.isShowingSaveSuccess());
}

// A place that cannot be written is told, with why, in the sheet rather than only printed.
class AttachmentRefusedPlace : public ::testing::TestWithParam<RefusedPlace> {};

TEST_P(AttachmentRefusedPlace, IsToldInTheSheet)
{
    const RefusedPlaceFolder folder;
    RecordingDesktopFiles desktop;
    desktop.savePanel.answer = folder.destination(GetParam());
    FullImageView view(makePng(10, 10), QStringLiteral("Ticket"), desktop.files);
    view.show();
    const DiagnosticsCapture captured;
    QTest::mouseClick(button(view, "exportButton"), Qt::LeftButton);
    ASSERT_TRUE(savesAnswered(view.saver()));

    EXPECT_FALSE(view.isShowingSaveSuccess());
    // The refusal and its reason must be shown inside the sheet.
    expectRefusalTold(view, GetParam());
    // The printed diagnostic must also begin with the export error prefix; on failure, the whole
    // print is shown.
    EXPECT_TRUE(captured.printed().startsWith(QStringLiteral("Export error: ")))
        << captured.printed().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Places, AttachmentRefusedPlace, refusedPlaces(), refusedPlaceName);

TEST_F(FullImageViewTest, CloseButtonDismissesTheSheet)
{
    FullImageView view(makePng(10, 10), QStringLiteral("Ticket"), desktop.files);
    view.show();
    // Close rejects the dialog and hides it; the spy must count exactly one rejection.
    QSignalSpy rejected(&view, &QDialog::rejected);
    QTest::mouseClick(button(view, "closeButton"), Qt::LeftButton);
    EXPECT_EQ(rejected.size(), 1);
    EXPECT_FALSE(view.isVisible());
}

TEST(FittedImageView, KeepsProportionsAndShowsBlackAround)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    FittedImageView view(image);
    view.resize(600, 500);
    // A 200×100 image in a 600×500 view scales by min(600/200, 500/100) = 3 to 600×300, centred
    // with (500−300)/2 = 100 pixels above and below.
    EXPECT_EQ(view.imageRect(), QRect(0, 100, 600, 300));
    const QImage shot = view.grab().toImage();
    // Pixel (300, 50) lies in the top band above the image, so it is black; (300, 250) lies inside
    // the white image.
    EXPECT_EQ(shot.pixelColor(300, 50), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(300, 250), QColor(Qt::white));
}
