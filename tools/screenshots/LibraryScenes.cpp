// The main window in both schemes, with and without warranties, and its alerts.
#include "Scene.h"
#include "support/PlainSheets.h"

#include "core/StoreStartup.h"
#include "library/ContentController.h"
#include "library/ContentView.h"
#include "library/SheetFactory.h"
#include "library/SortMenuView.h"
#include "library/SyncIndicatorView.h"
#include "ui/AlertBox.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>

namespace kestrova::screenshots {

namespace {

// Capture size for most main-window scenes; the narrow, sized and sort-menu scenes pass their own
// sizes instead.
const QSize kWindow(1200, 800);

// Builds the main window that most library scenes capture. The fields are built in declaration
// order, so the view model exists before the controller takes it, and the controller and sheets
// exist before the view takes them. Reordering the fields would hand references to objects not yet
// built.
struct LibraryWindow {
    explicit LibraryWindow(const SceneContext &context, WarrantyList warranties)
        : viewModel(context.clock)
        , controller(viewModel, {})
        , sheets(context.clock)
        , view(controller, sheets, context.clock)
    {
        // Records are set after construction. The empty scenes and the unreadable-store scene pass
        // an empty list here.
        controller.setWarranties(std::move(warranties));
        // Every window starts with the local status and this message, so all scenes show the same
        // status. The unreadable-store scene overwrites it afterwards.
        view.setPersistence(PersistenceStatus::local,
                            QStringLiteral("Cloud sync is not available on this system."));
        view.setViewMode(QStringLiteral("grid"));
    }

    WarrantyViewModel viewModel;
    ContentController controller;
    test::PlainSheets sheets;
    ContentView view;
};

// The scheme is set before the window is built. With empty set, an empty WarrantyList replaces the
// six samples.
QImage library(const SceneContext &context, ColorScheme scheme, bool empty)
{
    context.setScheme(scheme);
    LibraryWindow window(context, empty ? WarrantyList() : context.sampleWarranties());
    return context.grab(window.view, kWindow);
}

} // namespace

KESTROVA_SCENE(library_light)
{
    return library(context, ColorScheme::light, false);
}

KESTROVA_SCENE(library_dark)
{
    return library(context, ColorScheme::dark, false);
}

KESTROVA_SCENE(library_empty_light)
{
    return library(context, ColorScheme::light, true);
}

KESTROVA_SCENE(library_empty_dark)
{
    return library(context, ColorScheme::dark, true);
}

KESTROVA_SCENE(library_category_narrow)
{
    context.setScheme(ColorScheme::light);
    LibraryWindow window(context, context.sampleWarranties());
    // Filtering by category on the view model, then grabbing at 900x640, shows the filtered window
    // narrower than kWindow.
    window.viewModel.setSelectedCategory(WarrantyCategory::computer);
    return context.grab(window.view, QSize(900, 640));
}

KESTROVA_SCENE(library_delete_confirmation)
{
    context.setScheme(ColorScheme::light);
    LibraryWindow window(context, context.sampleWarranties());
    // The window is grabbed before the delete request, so the background shows the library without
    // the confirmation.
    const QImage background = context.grab(window.view, kWindow);
    // The first sample is the newest purchase, because sampleWarranties sorts newest first.
    // deleteConfirmation() is dereferenced without a check, so this request must have created it.
    window.controller.requestDelete(window.controller.warranties().first());
    return context.withSheet(background, *window.view.deleteConfirmation());
}

KESTROVA_SCENE(library_storage_alert_dark)
{
    context.setScheme(ColorScheme::dark);
    LibraryWindow window(context, context.sampleWarranties());
    const QImage background = context.grab(window.view, kWindow);
    // As above, the background is grabbed first, then the info box is opened so withSheet can draw
    // it over that image.
    window.view.syncIndicator()->showInfo();
    return context.withSheet(background, *window.view.syncIndicator()->infoBox());
}

// A store whose records could not be read: the empty window, the chip in its error state and
// the alert shown once at start-up.
KESTROVA_SCENE(library_unreadable_store)
{
    context.setScheme(ColorScheme::light);
    // No records, since the store could not be read; the window shows its empty state.
    LibraryWindow window(context, {});
    const QString error = QStringLiteral("database disk image is malformed");
    // Replaces the constructor's local status with memory. The message joins the cloud part and
    // the local part with a newline, and the local part carries the same error text the alert
    // repeats.
    window.view.setPersistence(
        PersistenceStatus::memory,
        QStringLiteral("CloudKit: Cloud synchronisation is not available on this system.\nLocal: ") + error);
    const QImage background = context.grab(window.view, kWindow);
    // The alert has the view as its parent, while the unique_ptr holds it for the scene.
    std::unique_ptr<QMessageBox> alert(makeAlert(
        &window.view, StoreStartup::unreadableStoreTitle(), StoreStartup::unreadableStoreMessage(error),
        QStringLiteral("exclamationmark.triangle.fill"), NamedColor::StatusExpired));
    // Turning off delete-on-close means closing the alert does not delete it, so the unique_ptr
    // remains its one owner.
    alert->setAttribute(Qt::WA_DeleteOnClose, false);
    return context.withSheet(background, *alert);
}

KESTROVA_SCENE(library_sort_menu)
{
    context.setScheme(ColorScheme::light);
    LibraryWindow window(context, context.sampleWarranties());
    // The image is discarded. The grab only shows the window and settles its layout before the
    // menu is built.
    context.grab(window.view, kWindow);
    // With a null parent, the unique_ptr is the menu's only owner. The menu is captured at its own
    // sizeHint, not the window size.
    std::unique_ptr<QMenu> menu(window.view.sortMenu()->buildMenu(nullptr));
    return context.grab(*menu, menu->sizeHint());
}

} // namespace kestrova::screenshots

namespace kestrova::screenshots {

namespace {

// A focus tour of the populated window at kWindow.
QImage libraryFocus(const SceneContext &context, ColorScheme scheme)
{
    context.setScheme(scheme);
    LibraryWindow window(context, context.sampleWarranties());
    return context.focusTour(window.view, kWindow);
}

// The longest title a category gives, on the narrow sizes a laptop or half a screen gives.
QImage librarySized(const SceneContext &context, ColorScheme scheme, QSize size)
{
    context.setScheme(scheme);
    LibraryWindow window(context, context.sampleWarranties());
    // The category is chosen before the grab, so the filtered view is laid out at the given size.
    window.viewModel.setSelectedCategory(WarrantyCategory::appliance);
    return context.grab(window.view, size);
}

} // namespace

KESTROVA_SCENE(library_focus_light)
{
    return libraryFocus(context, ColorScheme::light);
}

KESTROVA_SCENE(library_focus_dark)
{
    return libraryFocus(context, ColorScheme::dark);
}

KESTROVA_SCENE(library_960x700_light)
{
    return librarySized(context, ColorScheme::light, QSize(960, 700));
}

KESTROVA_SCENE(library_960x700_dark)
{
    return librarySized(context, ColorScheme::dark, QSize(960, 700));
}

KESTROVA_SCENE(library_1366x768_light)
{
    return librarySized(context, ColorScheme::light, QSize(1366, 768));
}

// A search that matches nothing in a library that is not empty.
KESTROVA_SCENE(library_no_match_light)
{
    context.setScheme(ColorScheme::light);
    LibraryWindow window(context, context.sampleWarranties());
    // The search text goes to the view model, not the view, just as the category filters above do.
    window.viewModel.setSearchText(QStringLiteral("zzz"));
    return context.grab(window.view, kWindow);
}

// The first frame of a start whose stored warranties are still being read: no cards, no
// empty state, no health figure yet.
KESTROVA_SCENE(library_loading_light)
{
    context.setScheme(ColorScheme::light);
    LibraryWindow window(context, {});
    // Marks the window as loading with no records yet. The loop below waits up to 20 ms per round
    // for events, and it has no time limit: it ends only once the view reports its loading sign.
    window.controller.setWarrantiesWhileLoading({});
    // The sign comes only once the read has lasted a moment.
    while (!window.view.showingLoadingSign())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // The grab happens only after showingLoadingSign() has turned true.
    return context.grab(window.view, kWindow);
}

} // namespace kestrova::screenshots
