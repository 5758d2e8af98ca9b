// Every sheet opened over a window that fills the screen: the sheet stays inside the screen,
// gives its content at least the room that content needs, and its last control can be brought
// into view (it is on screen, or its page scrolls to it). Run on the offscreen platform's
// default screen and on the laptop screens of this folder's configuration files.
#include "../detail/RecordingDesktopFiles.h"
#include "../detail/RecordingShareService.h"
#include "../editor/EditorFakes.h"
#include "../editor/FakeCameras.h"
#include "../library/RecordingUrlOpener.h"
#include "support/MapFakes.h"

#include "attachments/FullImageView.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "core/WarrantyViewModel.h"
#include "detail/CertificateGeneration.h"
#include "detail/ExportPDFView.h"
#include "detail/RepairSheetView.h"
#include "detail/RepairShopRow.h"
#include "detail/TileButton.h"
#include "detail/VendreShareView.h"
#include "detail/WarrantyDetailView.h"
#include "editor/AddWarrantyView.h"
#include "editor/FormStepView.h"
#include "editor/MacCameraSheetView.h"
#include "editor/ScanStepView.h"
#include "library/ChartCanvas.h"
#include "library/SettingsView.h"
#include "library/StatisticsView.h"
#include "platform/Preferences.h"
#include "ui/SheetPresentation.h"
#include "ui/WindowPlacement.h"

#include <QBuffer>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace kestrova::test {
namespace {

// The one zone that the fixed clock and every purchase date are built in, so the dates the sheets
// show do not depend on the host's own zone.
QTimeZone paris()
{
    return QTimeZone(QByteArrayLiteral("Europe/Paris"));
}

// A function-local static, built on first use, so every case and every warranty reads the same
// fixed instant and no order of static initialisation matters.
const FixedClock &clock()
{
    static const FixedClock fixed(QDateTime(QDate(2025, 6, 15), QTime(10, 0), paris()), paris());
    return fixed;
}

// A warranty that fills the detail sheet: brand, reference and several lines of notes.
WarrantyPtr fullWarranty(int index = 0)
{
    // The index spreads the warranties apart: index 3 gives the fourth of nine category values, a
    // purchase 130 days before the clock's instant and a price of 502.99; the four lines of notes
    // are repeated to make eight.
    return Warranty::create({.name = QStringLiteral("Lave-linge %1").arg(index),
                             .category = WarrantyCategory(index % 9),
                             .purchaseDate = clock().now().addDays(-40 * index - 10),
                             .warrantyMonths = 24,
                             .store = QStringLiteral("Darty"),
                             .price = 499.99 + index,
                             .notes = QStringLiteral("Livré le lundi.\nInstallé par le magasin.\nTambour "
                                                     "changé une fois.\nFacture rangée au bureau.")
                                          .repeated(2),
                             .brand = QStringLiteral("Bosch"),
                             .productReference = QStringLiteral("WAX32M40FF")},
                            clock());
}

// What a sheet case builds: the sheet over `parent`, and the control at its end.
struct Built {
    // Created with the case's parent as its Qt parent; the test casts it to QDialog and fails at
    // once when it is not one.
    QWidget *sheet;
    // Called only once the sheet is open, so a case can wait for the sheet's state before naming
    // the control; it may return null, which the check reports as a failure.
    std::function<QWidget *()> last;
};

// Holds every fake, store and preferences file a case may draw on, each living as long as one
// test; the French locale is set before any sheet is built, so the sheets lay out French text and
// numbers.
class Sheets {
public:
    Sheets() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // Twelve full warranties with indexes 0 to 11, so their categories, dates and prices differ.
    WarrantyList library()
    {
        WarrantyList list;
        for (int i = 0; i < 12; ++i)
            list << fullWarranty(i);
        return list;
    }

    AddWarrantyView *editor(QWidget *parent, std::optional<EditedWarranty> edited = std::nullopt)
    {
        // Reading any file fails with "no file"; none of the cases here opens a file from the
        // editor.
        auto read = [](const QString &) -> Result<QByteArray> { return Failure{QStringLiteral("no file")}; };
        return new AddWarrantyView({{analysis, sink, read, clock()}, desktop.files, cameras.factory()},
                                   std::move(edited), std::nullopt, parent);
    }

    WarrantyDetailView *detail(QWidget *parent)
    {
        const WarrantyPtr warranty = fullWarranty();
        repository.insert(warranty);
        // Stored before the sheet is built: a save answered later would rebuild the sheet under the
        // test's feet.
        EXPECT_TRUE(repository.save());
        return new WarrantyDetailView(warranty, repository, viewModel, {desktop.files, share, {}}, clock(),
                                      parent);
    }

    // Declared before the preferences, so the folder holding their file is made first and, members
    // being destroyed in reverse order, removed last.
    QTemporaryDir dir;
    Preferences preferences{dir.filePath(QStringLiteral("standard.conf"))};
    RecordingUrlOpener browser;
    WarrantyRepository repository{WarrantyStore::openInMemory().value()};
    WarrantyViewModel viewModel{clock()};
    RecordingDesktopFiles desktop;
    RecordingShareService share;
    FakeDocumentAnalysis analysis;
    FakeWarrantySink sink;
    FakeCameras cameras;
    FakePositionSource position;
    FakePlaceSearch search;
};

// The label names the test instance and its printout; build makes the sheet over the parent it is
// given.
struct SheetCase {
    const char *label;
    std::function<Built(Sheets &, QWidget *parent)> build;
};

// Lets the test framework print a case by its label instead of the struct's raw bytes.
void PrintTo(const SheetCase &sheet, std::ostream *out)
{
    *out << sheet.label;
}

// Finds a descendant by its object name, or null when none has that name.
template <typename T> T *named(QWidget *sheet, const char *name)
{
    return sheet->findChild<T *>(QString::fromLatin1(name));
}

const SheetCase sheetCases[] = {
    {"Statistics",
     [](Sheets &s, QWidget *parent) {
         auto *sheet = new StatisticsView(s.library(), clock(), parent);
         // The last chart canvas found stands for the end of the statistics sheet.
         return Built{sheet, [sheet] { return sheet->findChildren<ChartCanvas *>().constLast(); }};
     }},
    {"Detail",
     [](Sheets &s, QWidget *parent) {
         auto *sheet = s.detail(parent);
         return Built{sheet, [sheet]() -> QWidget * { return sheet->deleteButton(); }};
     }},
    {"EditorScanStep",
     [](Sheets &s, QWidget *parent) {
         auto *sheet = s.editor(parent);
         return Built{sheet, [sheet]() -> QWidget * { return sheet->scanStep()->manualButton(); }};
     }},
    {"EditorFormStep",
     [](Sheets &s, QWidget *parent) {
         auto *sheet = s.editor(parent);
         // Moves the editor from its scan step to its form step, so the form's save button is the
         // control checked.
         sheet->controller().enterManually();
         return Built{sheet, [sheet]() -> QWidget * { return sheet->formStep()->saveButton(); }};
     }},
    {"EditorEditing",
     [](Sheets &s, QWidget *parent) {
         const WarrantyPtr warranty = fullWarranty();
         // Opens the editor on an existing warranty's fields, so the form starts filled rather
         // than empty.
         auto *sheet = s.editor(parent, EditedWarranty{warranty->id(), {warranty->fields(), {}, {}}});
         return Built{sheet, [sheet]() -> QWidget * { return sheet->formStep()->saveButton(); }};
     }},
    {"Certificate",
     [](Sheets &s, QWidget *parent) {
         auto *sheet = new ExportPDFView(fullWarranty(), s.desktop.files, s.share, clock(), parent);
         return Built{sheet, [sheet]() -> QWidget * { return sheet->generateButton(); }};
     }},
    {"CertificateGenerated",
     [](Sheets &s, QWidget *parent) {
         auto *sheet = new ExportPDFView(fullWarranty(), s.desktop.files, s.share, clock(), parent);
         // Starts generation and waits up to 15 seconds for the PDF data, so the save button
         // checked is the one of a sheet that has a certificate.
         sheet->generation().generatePDF();
         EXPECT_TRUE(QTest::qWaitFor([sheet] { return sheet->generation().pdfData().has_value(); }, 15000));
         return Built{sheet, [sheet]() -> QWidget * { return sheet->saveButton(); }};
     }},
    {"RepairShops",
     [](Sheets &s, QWidget *parent) {
         // Twelve shops are answered, so the results list is long.
         s.search.answer = twelveShops();
         auto *sheet =
             new RepairSheetView(fullWarranty(),
                                 {s.position, s.search, [] { return std::make_unique<SolidTileSource>(); },
                                  s.browser, MapsLinks(QUrl(QStringLiteral("https://maps.example.org")))},
                                 parent);
         return Built{sheet, [sheet]() -> QWidget * {
                          // Waits up to 5 seconds for the sheet to reach its results state; the
                          // last row is then the end of the list, or null when no row was made.
                          EXPECT_TRUE(QTest::qWaitFor(
                              [sheet] { return sheet->state() == RepairSheetView::State::results; }, 5000));
                          const auto rows = sheet->findChildren<RepairShopRow *>();
                          return rows.isEmpty() ? nullptr : rows.constLast();
                      }};
     }},
    {"FullImage",
     [](Sheets &s, QWidget *parent) {
         // A phone's photo of a long receipt, far taller than any screen.
         QImage photo(1500, 4000, QImage::Format_RGB32);
         photo.fill(Qt::white);
         QByteArray png;
         QBuffer buffer(&png);
         buffer.open(QIODevice::WriteOnly);
         // The image goes through PNG bytes in memory, since the view is given encoded data rather
         // than an image.
         photo.save(&buffer, "PNG");
         auto *sheet = new FullImageView(png, QStringLiteral("Ticket de caisse"), s.desktop.files, parent);
         return Built{sheet, [sheet] { return named<QWidget>(sheet, "closeButton"); }};
     }},
    {"Resale",
     [](Sheets &s, QWidget *parent) {
         // Forty repeated lines make the resale text far longer than the sheet.
         auto *sheet = new VendreShareView(QStringLiteral("Lave-linge à vendre.\n").repeated(40),
                                           QStringLiteral("Lave-linge"), s.share, parent);
         return Built{sheet, [sheet]() -> QWidget * { return sheet->shareButton(); }};
     }},
    {"Camera",
     [](Sheets &s, QWidget *parent) {
         auto *sheet = new MacCameraSheetView(s.cameras.factory(), parent);
         return Built{sheet, [sheet] { return named<QWidget>(sheet, "cancelButton"); }};
     }},
};

class SheetOnScreen : public ::testing::TestWithParam<SheetCase> {
protected:
    void SetUp() override
    {
        // The main window as it first opens: fitted to the screen.
        window.setGeometry(WindowPlacement::firstGeometry(WindowPlacement::kFirstSize,
                                                          WindowPlacement::freeArea(*window.screen())));
        // Shown and exposed before any case builds its sheet, so each sheet opens over a window
        // already placed on the screen.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Declared before the window, so the window is destroyed first and deletes any sheet still
    // parented to it while the fakes that sheet uses are still alive.
    Sheets sheets;
    QWidget window;
};

// Brings `control` into view the way the keyboard or the wheel would, page by page.
void scrollTo(QWidget *control)
{
    // Every enclosing scroll area, from the innermost outwards, scrolls with no margin, so a page
    // nested in another is moved at each level.
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w))
            area->ensureWidgetVisible(control, 0, 0);
    }
    // Lets the scrolled widgets move before their geometry and visible region are read.
    QCoreApplication::processEvents();
}

void expectFitsAndReaches(QWidget &sheet, QWidget *last, const char *label)
{
    const QScreen *screen = sheet.screen();
    const QRect available = screen->availableGeometry();
    // Names the case and the screen in each failure, for example "Detail on 1280x800".
    const std::string where = std::string(label) + " on " + std::to_string(available.width()) + "x" +
                              std::to_string(available.height());
    // The window manager places the frame; Qt's own placement may let a border of a few pixels
    // run past the bottom edge when the sheet is as tall as its window.
    EXPECT_TRUE(available.contains(sheet.geometry()))
        << where << ": " << sheet.geometry().x() << "," << sheet.geometry().y() << " "
        << sheet.geometry().width() << "x" << sheet.geometry().height();
    // The frame, title bar included, may be no taller than the available area, even where the
    // check above allows for a border.
    EXPECT_LE(sheet.frameGeometry().height(), available.height()) << where;
    // Nothing is squeezed under the size its layout needs: what does not fit scrolls.
    if (sheet.layout()) {
        // The layout's minimum size is what its content needs; a sheet smaller in either direction
        // has squeezed its content.
        const QSize needed = sheet.layout()->totalMinimumSize();
        EXPECT_LE(needed.height(), sheet.height()) << where;
        EXPECT_LE(needed.width(), sheet.width()) << where;
    }
    ASSERT_NE(last, nullptr) << where;
    scrollTo(last);
    EXPECT_TRUE(last->isVisible()) << where;
    // Wholly inside the sheet, and not hidden by the edge of a scrolled page.
    const QRect inSheet(last->mapTo(&sheet, QPoint()), last->size());
    EXPECT_TRUE(sheet.rect().contains(inSheet)) << where;
    // Any part clipped by a scroll area's viewport or a parent's edge would make the visible
    // region smaller than the control's own rectangle.
    EXPECT_EQ(last->visibleRegion().boundingRect(), last->rect()) << where;
}

TEST_P(SheetOnScreen, FitsTheScreenAndItsLastControlIsReachable)
{
    const Built built = GetParam().build(sheets, &window);
    // Null when the case built something other than a dialog, which fails the test before the
    // sheet is used.
    auto *sheet = qobject_cast<QDialog *>(built.sheet);
    ASSERT_NE(sheet, nullptr);
    // The close at the end then deletes the sheet, so no sheet is left over the window for the
    // next case.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    openSheet(*sheet);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    // The last control is looked up only now, after the sheet is open and exposed.
    expectFitsAndReaches(*sheet, built.last(), GetParam().label);
    sheet->close();
}

// Each instance is named by its case's label, as in Sheets/SheetOnScreen.Detail.
INSTANTIATE_TEST_SUITE_P(Sheets, SheetOnScreen, ::testing::ValuesIn(sheetCases),
                         [](const auto &info) { return std::string(info.param.label); });

// Settings open as a window of their own, not as a sheet over the main window, so only their
// frame's fit inside the available area is checked.
TEST(WindowOnScreen, SettingsFitTheScreen)
{
    Sheets sheets;
    SettingsView settings(sheets.preferences, sheets.browser);
    WindowPlacement::fitToScreen(settings);
    settings.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
    const QRect available = settings.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(settings.frameGeometry()));
}

} // namespace
} // namespace kestrova::test
