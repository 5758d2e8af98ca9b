/*
 * Exercises AddWarrantyView as a shown widget over the same controller fakes, plus recorded
 * desktop files and fake cameras, with reads going to real files in a temporary directory. Tests
 * drive it with synthetic drag, mouse and key events or through its controller. They then inspect
 * the stacked steps, the step views' widgets, any alert or child sheet, and the sink. A second
 * group compares sheets built ahead of time, over event-loop turns or on an earlier clock, against
 * one built at once, by visible texts and Tab order. The key tests rely on the Return handling
 * installed by the test main.
 */
#include "EditorFakes.h"
#include "FakeCameras.h"

#include "attachments/FullImageView.h"
#include "editor/AddWarrantyView.h"
#include "editor/AttachmentThumbnail.h"
#include "editor/DropZone.h"
#include "editor/DurationPicker.h"
#include "editor/FormStepView.h"
#include "editor/MacCameraSheetView.h"
#include "editor/PhotoRow.h"
#include "editor/ProductSelectionRow.h"
#include "editor/ProductSelectionView.h"
#include "editor/ScanStepView.h"
#include "platform/files/DesktopFiles.h"
#include "ui/StagedBuild.h"

#include "../detail/RecordingDesktopFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using Step = AddWarrantyController::Step;

namespace {

// Every test starts from a freshly shown sheet; tests that need an edited warranty delete it and
// call open again.
class EditorSheet : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    AddWarrantyView::Dependencies dependencies()
    {
        // Reads the real file written into the temporary directory; on failure the file's error
        // string becomes the Failure message.
        auto read = [](const QString &path) -> Result<QByteArray> {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return Failure{file.errorString()};
            return file.readAll();
        };
        // The controller's services come first, then the desktop files and the camera factory.
        return {{analysis, sink, read, clock}, desktop.files, cameras.factory()};
    }
    void open(std::optional<EditedWarranty> edited = std::nullopt)
    {
        view = new AddWarrantyView(dependencies(), std::move(edited));
        view->show();
    }
    // `view` is a QPointer, so if a test already deleted the sheet this deletes a null pointer,
    // which does nothing.
    void TearDown() override { delete view.data(); }

    // Returns the full path so it can be imported or dropped as a real local file.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // Sends a drag carrying `mime` into the drop zone, and drops it when asked.
    bool dragOver(QMimeData &mime, bool drop)
    {
        DropZone *zone = view->scanStep()->dropZone();
        // The centre is inside the zone's rounded shape, where corner clicks are refused.
        const QPoint centre = zone->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(zone, &enter);
        // Acceptance of the enter event is what the callers check. The drop, when asked for, is
        // sent whatever that answer was.
        const bool accepted = enter.isAccepted();
        if (!drop)
            return accepted;
        QDropEvent dropped(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(zone, &dropped);
        return accepted;
    }

    FixedClock clock{QDateTime(QDate(2025, 3, 3), QTime(10, 0), QTimeZone("Europe/Paris")),
                     QTimeZone("Europe/Paris")};
    FakeDocumentAnalysis analysis;
    FakeWarrantySink sink;
    RecordingDesktopFiles desktop;
    FakeCameras cameras;
    QTemporaryDir dir;
    // Goes null by itself when the sheet is deleted, which TearDown and the reopening tests depend
    // on.
    QPointer<AddWarrantyView> view;
};

// The sheet is window-modal, no smaller than 500 by 600, and opens on the scan step.
TEST_F(EditorSheet, IsAWindowModalSheetOfAtLeast500By600)
{
    EXPECT_EQ(view->windowModality(), Qt::WindowModal);
    EXPECT_EQ(view->minimumSize(), QSize(500, 600));
    EXPECT_EQ(view->steps()->currentWidget(), view->scanStep());
}

// A PDF URL lights the zone until a leave event arrives. Plain text with no URL is refused and
// leaves the zone dark.
TEST_F(EditorSheet, ADraggedPDFLightsTheZoneUntilItLeaves)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(writeFile(QStringLiteral("facture.pdf"), "%PDF-1.4"))});
    EXPECT_TRUE(dragOver(mime, false));
    EXPECT_TRUE(view->scanStep()->dropZone()->isDropTargeted());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(view->scanStep()->dropZone(), &leave);
    EXPECT_FALSE(view->scanStep()->dropZone()->isDropTargeted());

    QMimeData text;
    text.setText(QStringLiteral("hello"));
    EXPECT_FALSE(dragOver(text, false));
    EXPECT_FALSE(view->scanStep()->dropZone()->isDropTargeted());
}

// After the drop the zone is no longer lit. The status replaces the camera and manual buttons, and
// one text request goes out as a PDF.
TEST_F(EditorSheet, DroppingAPDFShowsProgressInsteadOfTheButtons)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(writeFile(QStringLiteral("facture.pdf"), "%PDF-1.4 body"))});
    dragOver(mime, true);
    ScanStepView *scan = view->scanStep();
    EXPECT_FALSE(scan->dropZone()->isDropTargeted());
    EXPECT_TRUE(scan->statusLabel()->isVisible());
    EXPECT_EQ(scan->statusLabel()->text(), QStringLiteral("Extraction du texte du PDF..."));
    EXPECT_FALSE(scan->cameraButton()->isVisible());
    EXPECT_FALSE(scan->manualButton()->isVisible());
    ASSERT_EQ(analysis.texts.size(), 1);
    EXPECT_TRUE(analysis.texts[0].isPDF);
}

TEST_F(EditorSheet, AClickInsideTheRoundedZoneOpensTheFileDialogButNotInItsCorner)
{
    DropZone *zone = view->scanStep()->dropZone();
    // (1, 1) lies in the corner outside the rounded shape, so no dialog opens there.
    QTest::mouseClick(zone, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(view->fileImporter(), nullptr);
    // 30 pixels in at mid-height is inside the shape and opens a dialog for one existing file.
    QTest::mouseClick(zone, Qt::LeftButton, Qt::NoModifier, QPoint(30, zone->height() / 2));
    ASSERT_NE(view->fileImporter(), nullptr);
    EXPECT_EQ(view->fileImporter()->fileMode(), QFileDialog::ExistingFile);
}

TEST_F(EditorSheet, TheBrowseButtonOpensTheFileDialogToo)
{
    QTest::mouseClick(view->scanStep()->dropZone()->browseButton(), Qt::LeftButton);
    EXPECT_NE(view->fileImporter(), nullptr);
}

TEST_F(EditorSheet, TheCameraButtonOpensTheCameraSheet)
{
    QTest::mouseClick(view->scanStep()->cameraButton(), Qt::LeftButton);
    EXPECT_NE(view->findChild<MacCameraSheetView *>(), nullptr);
}

// Save starts disabled and enables once a name is typed. "1 299,00", with a space group and a
// decimal comma, is stored as 1299. Saving accepts and hides the sheet.
TEST_F(EditorSheet, ManualEntryShowsTheEmptyFormAndSavingClosesTheSheet)
{
    QTest::mouseClick(view->scanStep()->manualButton(), Qt::LeftButton);
    FormStepView *form = view->formStep();
    EXPECT_EQ(view->steps()->currentWidget(), form);
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_EQ(form->saveButton()->text(), QStringLiteral("Ajouter"));
    QTest::keyClicks(form->nameField(), QStringLiteral("Casque"));
    QTest::keyClicks(form->priceField(), QStringLiteral("1 299,00"));
    EXPECT_TRUE(form->saveButton()->isEnabled());
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_EQ(sink.stored.size(), 1);
    EXPECT_EQ(sink.stored[0].fields.name, QStringLiteral("Casque"));
    EXPECT_DOUBLE_EQ(sink.stored[0].fields.price, 1299);
    EXPECT_EQ(view->result(), QDialog::Accepted);
    EXPECT_FALSE(view->isVisible());
}

// A failing sink shows one alert with a single OK button and the store's message. The sheet stays
// open with the typed name.
TEST_F(EditorSheet, AFailedSaveShowsTheAlertAndKeepsTheForm)
{
    view->controller().enterManually();
    QTest::keyClicks(view->formStep()->nameField(), QStringLiteral("TV"));
    sink.failure = QStringLiteral("database is locked");
    QTest::mouseClick(view->formStep()->saveButton(), Qt::LeftButton);
    QMessageBox *alert = view->saveErrorAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Erreur d'enregistrement"));
    EXPECT_EQ(alert->text(), QStringLiteral("database is locked"));
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons()[0]->text(), QStringLiteral("OK"));
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->formStep()->nameField()->text(), QStringLiteral("TV"));
}

// While the store has the save there is nothing left to cancel: neither "Annuler" nor Escape
// pretends to, until the store answers.
TEST_F(EditorSheet, NothingCancelsASaveTheStoreHas)
{
    view->controller().enterManually();
    QTest::keyClicks(view->formStep()->nameField(), QStringLiteral("TV"));
    // Holding keeps the save pending until held() answers it, so the sheet is observed mid-save.
    sink.holding = true;
    QTest::mouseClick(view->formStep()->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(view->cancelButton()->isEnabled());
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_TRUE(view->isVisible());

    // Answering with a failure ends the pending save: Cancel is enabled again and Escape closes
    // the sheet.
    sink.held(Failure{QStringLiteral("database is locked")});
    EXPECT_TRUE(view->cancelButton()->isEnabled());
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
}

// The failure leaves the form shown with a visible alert: the unreadable title as text and the
// controller's fixed explanation as detail.
TEST_F(EditorSheet, ADamagedDocumentShowsTheFormAndSaysItCouldNotBeRead)
{
    view->controller().handleFileImport(writeFile(QStringLiteral("facture.pdf"), "%PDF-1.7 damaged"));
    analysis.answerText(0, OCRError::invalidPDF);
    EXPECT_EQ(view->steps()->currentWidget(), view->formStep());
    QMessageBox *alert = view->findChild<QMessageBox *>();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->text(), QStringLiteral("Impossible de lire le PDF"));
    EXPECT_EQ(alert->informativeText(), AddWarrantyController::unreadableDocumentText());
}

TEST_F(EditorSheet, CustomCategoryNameFieldFollowsTheCategory)
{
    view->controller().enterManually();
    FormStepView *form = view->formStep();
    EXPECT_FALSE(form->customCategoryField()->isVisible());
    // Choosing the custom category shows the field for its name, hidden for the other category.
    view->controller().setCategory(WarrantyCategory::custom);
    EXPECT_TRUE(form->customCategoryField()->isVisible());
}

TEST_F(EditorSheet, ADurationReadFromADocumentIsShownAsRead)
{
    EditedWarranty edited{QUuid::createUuid(), {}};
    edited.values.fields.name = QStringLiteral("Four");
    edited.values.fields.warrantyMonths = 40;
    // Replaces SetUp's sheet with one editing a 40-month warranty.
    delete view.data();
    open(edited);
    DurationPicker *picker = view->formStep()->durationPicker();
    EXPECT_EQ(picker->valueLabel()->text(), QStringLiteral("40 mois"));
    // 40 months shows in months and the increment is disabled at this value. Choosing years keeps
    // the number, so 40 years is 480 months.
    EXPECT_TRUE(picker->monthsSegment()->isChecked());
    EXPECT_FALSE(picker->incrementButton()->isEnabled());
    QTest::mouseClick(picker->yearsSegment(), Qt::LeftButton);
    EXPECT_EQ(picker->valueLabel()->text(), QStringLiteral("40 an(s)"));
    EXPECT_EQ(view->controller().fields().warrantyMonths, 480);
}

TEST_F(EditorSheet, PhotoRowsShowAddedAttachmentsAndRemoveThem)
{
    EditedWarranty edited{QUuid::createUuid(), {}};
    edited.values.fields.name = QStringLiteral("Four");
    edited.values.receiptImageData = QByteArray("%PDF-1.4 not really");
    delete view.data();
    // The edited receipt is a few bytes with a PDF header, enough for the row to show it as added.
    open(edited);
    PhotoRow *receipt = view->formStep()->receiptRow();
    EXPECT_TRUE(receipt->addedLabel()->isVisible());
    EXPECT_FALSE(receipt->addButton()->isVisible());
    EXPECT_FALSE(view->formStep()->productRow()->addedLabel()->isVisible());
    // Clicking the thumbnail opens a full image view; removing the receipt brings the add button
    // back.
    QTest::mouseClick(receipt->thumbnail(), Qt::LeftButton);
    EXPECT_NE(view->findChild<FullImageView *>(), nullptr);
    QTest::mouseClick(receipt->removeButton(), Qt::LeftButton);
    EXPECT_FALSE(receipt->addedLabel()->isVisible());
    EXPECT_TRUE(receipt->addButton()->isVisible());
}

// What a sheet shows: its title, its step and the texts of its visible labels, fields and buttons.
QStringList shownState(const AddWarrantyView &sheet)
{
    // Items follow findChildren order, so two sheets match only if their widgets are found in the
    // same order.
    QStringList shown{sheet.windowTitle(), QString::number(sheet.steps()->currentIndex())};
    // Visibility is judged against the sheet, so a widget hidden inside a hidden step does not
    // count.
    const auto visible = [&](const QWidget *w) { return w->isVisibleTo(&sheet); };
    for (const QLabel *label : sheet.findChildren<QLabel *>())
        if (visible(label))
            shown << label->text();
    for (const QLineEdit *field : sheet.findChildren<QLineEdit *>())
        if (visible(field))
            shown << field->text();
    for (const QAbstractButton *button : sheet.findChildren<QAbstractButton *>())
        if (visible(button))
            shown << button->text() + QString::number(button->isEnabled());
    return shown;
}

// A sheet built ahead of time, on an earlier day, then given its task shows what a sheet built
// for that task shows: a new warranty bought today, or the edited one's values.
class SheetBuiltAhead : public EditorSheet, public ::testing::WithParamInterface<bool> {};

// The ahead sheet is built before the clock moves three days on, then given its task. A sheet
// opened after the move must show the same, and new warranties must carry the later date, not the
// construction one.
TEST_P(SheetBuiltAhead, ShowsWhatASheetBuiltForItsTaskShows)
{
    std::optional<EditedWarranty> edited;
    if (GetParam()) {
        edited = EditedWarranty{QUuid::createUuid(), {}};
        edited->values.fields.name = QStringLiteral("Four");
        edited->values.fields.store = QStringLiteral("Darty");
        edited->values.fields.purchaseDate = QDateTime(QDate(2024, 5, 10), QTime(15, 30), clock.timeZone());
        edited->values.fields.warrantyMonths = 36;
        edited->values.receiptImageData = QByteArray("%PDF-1.4 not really");
    }
    AddWarrantyView ahead(dependencies());
    clock.setNow(clock.now().addDays(3));
    ahead.begin(edited, std::nullopt);
    ahead.show();
    // SetUp's sheet predates the clock change, so it is replaced by one opened now.
    delete view.data();
    open(edited);
    EXPECT_EQ(shownState(ahead), shownState(*view));
    EXPECT_EQ(ahead.controller().fields().purchaseDate, view->controller().fields().purchaseDate);
}

// false builds a new warranty, true edits one.
INSTANTIATE_TEST_SUITE_P(Tasks, SheetBuiltAhead, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Editing" : "Adding"; });

// The controls Tab reaches in a sheet, in their order: each one's class and text.
QStringList focusChain(AddWarrantyView &sheet)
{
    QStringList chain;
    // Walks the chain from the sheet until it comes back round to it.
    for (QWidget *w = sheet.nextInFocusChain(); w != &sheet; w = w->nextInFocusChain()) {
        // Widgets that Tab cannot reach are skipped.
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        const auto *button = qobject_cast<QAbstractButton *>(w);
        const auto *field = qobject_cast<QLineEdit *>(w);
        // Buttons are told apart by text and line edits by placeholder; any other widget by its
        // class name alone.
        chain << QString::fromUtf8(w->metaObject()->className()) + u' ' +
                     (button  ? button->text()
                      : field ? field->placeholderText()
                              : QString());
    }
    return chain;
}

// A sheet built ahead of time is built a part per turn of the event loop. One opened after
// that many turns (-1: once built) is finished first and is then the sheet built at once.
class SheetBuiltOverTurns : public EditorSheet, public ::testing::WithParamInterface<int> {};

// The parameter is the number of event-loop turns before opening; -1 keeps turning until the build
// is done.
TEST_P(SheetBuiltOverTurns, TakesAPartPerTurnAndIsWholeWhenOpened)
{
    AddWarrantyView ahead(dependencies(), AddWarrantyView::Building::overTurns);
    const StagedBuild &building = ahead.building();
    EXPECT_FALSE(building.isDone());
    // The loop condition switches on the parameter: run until done for -1, otherwise stop after
    // that many turns.
    for (int turn = 0; GetParam() < 0 ? !building.isDone() : turn < GetParam(); ++turn)
        QCoreApplication::processEvents();
    if (GetParam() < 0) {
        // A full build takes more than four turns, and exactly one stage runs per turn.
        EXPECT_GT(building.turnsTaken(), 4);
        EXPECT_EQ(building.stagesRun(), building.turnsTaken());
    } else {
        EXPECT_FALSE(building.isDone());
    }
    // begin runs any stages still left, so the sheet is whole before it is shown.
    ahead.begin(std::nullopt, std::nullopt);
    EXPECT_TRUE(building.isDone());
    ahead.show();
    // Compared with SetUp's sheet, which was built at once.
    EXPECT_EQ(shownState(ahead), shownState(*view));
    EXPECT_EQ(focusChain(ahead), focusChain(*view));
    // The form too, which is built last.
    ahead.controller().enterManually();
    view->controller().enterManually();
    EXPECT_EQ(ahead.steps()->currentWidget(), ahead.formStep());
    EXPECT_EQ(shownState(ahead), shownState(*view));
}

INSTANTIATE_TEST_SUITE_P(OpenedAfter, SheetBuiltOverTurns, ::testing::Values(0, 1, 3, -1),
                         [](const auto &info) {
                             return info.param < 0 ? std::string("Built")
                                                   : std::to_string(info.param) + "Turns";
                         });

// The form as a keyboard user meets it: the sheet active, at its smallest size.
class KeyboardForm : public EditorSheet {
protected:
    // Smallest size, so the form must scroll. The window must be active for key clicks to reach
    // the focus widget. Manual entry puts the form on screen.
    void SetUp() override
    {
        EditorSheet::SetUp();
        view->resize(view->minimumSize());
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view));
        view->controller().enterManually();
        form = view->formStep();
    }

    // Sends the key to whatever has focus and returns the new focus, so tests read where focus
    // went.
    static QWidget *press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        return QApplication::focusWidget();
    }

    // Whether `widget` shows whole inside the form's scrolling part.
    bool inView(QWidget *widget) const
    {
        const QWidget *viewport = form->findChild<QScrollArea *>()->viewport();
        // Maps the widget's origin into viewport coordinates and keeps its size; the whole
        // rectangle must fit, so a partly clipped control counts as out of view.
        const QRect shown(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        return viewport->rect().contains(shown);
    }

    FormStepView *form = nullptr;
};

// Tab and Shift+Tab both move focus out of the notes, and the notes keep "Garantie" with no tab
// character typed in.
TEST_F(KeyboardForm, TabLeavesTheNotesInsteadOfTypingATab)
{
    form->notesField()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form->notesField(), QStringLiteral("Garantie"));
    EXPECT_NE(press(Qt::Key_Tab), form->notesField());
    EXPECT_EQ(view->controller().fields().notes, QStringLiteral("Garantie"));
    form->notesField()->setFocus(Qt::TabFocusReason);
    EXPECT_NE(press(Qt::Key_Tab, Qt::ShiftModifier), form->notesField());
}

// Forward Tab from the name reaches every control, in the order they are read in. The date's
// day, month and year take a Tab each; the two unit segments are one stop, moved in by arrows.
TEST_F(KeyboardForm, ForwardTabVisitsEveryControlInReadingOrder)
{
    DurationPicker *duration = form->durationPicker();
    const QList<QWidget *> expected{form->nameField(),
                                    form->brandField(),
                                    form->categoryPicker(),
                                    form->referenceField(),
                                    form->purchaseDateField(),
                                    duration->monthsSegment(),
                                    duration->decrementButton(),
                                    duration->incrementButton(),
                                    form->storeField(),
                                    form->priceField(),
                                    form->notesField(),
                                    form->receiptRow()->addButton(),
                                    form->productRow()->addButton(),
                                    form->saveButton(),
                                    view->cancelButton()};
    // A name enables the save button, which can only then take focus and appear in the expected
    // stops.
    QTest::keyClicks(form->nameField(), QStringLiteral("Casque"));
    form->nameField()->setFocus(Qt::TabFocusReason);
    QList<QWidget *> visited{QApplication::focusWidget()};
    // 40 presses is a cap above the 15 stops plus the date's extra sections. The loop ends when
    // focus wraps back to the name. Several presses on one widget, such as the date's sections,
    // are recorded once.
    for (int i = 0; i < 40; ++i) {
        QWidget *next = press(Qt::Key_Tab);
        if (next == visited.first())
            break;
        if (next != visited.last())
            visited.append(next);
    }
    EXPECT_EQ(visited, expected);
}

// Shift+Tab from the save bar lands on the last photo, below the fold: the form scrolls to it.
TEST_F(KeyboardForm, ShiftTabScrollsTheFormToTheControlItReaches)
{
    QTest::keyClicks(form->nameField(), QStringLiteral("Casque"));
    form->saveButton()->setFocus(Qt::TabFocusReason);
    // Shift+Tab from save must land on the product photo's add button and scroll it fully into
    // view.
    QWidget *reached = press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(reached, form->productRow()->addButton());
    EXPECT_TRUE(inView(reached));
    // And back to the top when the focus wraps round to the name.
    view->cancelButton()->setFocus(Qt::TabFocusReason);
    // Tab from Cancel wraps to the name, which must be scrolled back into view.
    ASSERT_EQ(press(Qt::Key_Tab), form->nameField());
    EXPECT_TRUE(inView(form->nameField()));
}

TEST_F(KeyboardForm, ReturnPressesThePhotoButtonsAndTheStepper)
{
    DurationPicker *duration = form->durationPicker();
    // The default 24 months is in years, so a Return on the increment adds one year, 12 months.
    const int months = view->controller().fields().warrantyMonths;
    duration->incrementButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(view->controller().fields().warrantyMonths, months + 12);
    form->receiptRow()->addButton()->setFocus(Qt::TabFocusReason);
    // Keypad Enter on the receipt's add button opens the camera sheet, like a click.
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_NE(view->findChild<MacCameraSheetView *>(), nullptr);
}

class SelectionSheet : public EditorSheet {
protected:
    void SetUp() override
    {
        EditorSheet::SetUp();
        // A drop item with no path and the bytes themselves. The text and parse answers follow by
        // hand: three products priced 10, a store, and no purchase date.
        view->controller().handleDrop({{QString(), QByteArray("%PDF-1.7 invoice")}});
        analysis.answerText(0, QStringLiteral("text"));
        ParsedWarrantyInfo info;
        info.store = QStringLiteral("Fnac");
        for (const char *name : {"Clavier", "Souris", "Écran"}) {
            ProductInfo product;
            product.name = QString::fromUtf8(name);
            product.price = 10;
            info.products.append(product);
        }
        analysis.answerParse(0, info);
    }
};

TEST_F(SelectionSheet, ClickingACardTogglesItAndTheButtonCounts)
{
    ProductSelectionView *selection = view->productSelectionStep();
    ASSERT_EQ(view->steps()->currentWidget(), selection);
    ASSERT_EQ(selection->rows().size(), 3);
    EXPECT_EQ(selection->addButton()->text(), QStringLiteral("Ajouter 3 garantie(s)"));
    EXPECT_EQ(selection->storeLabel()->text(), QStringLiteral("Fnac"));
    // The parse had no purchase date, so the date label's row is hidden.
    EXPECT_FALSE(selection->dateLabel()->parentWidget()->isVisible());
    // Clicking each card unticks all three, disabling Add; ticking the second alone stores only
    // that product.
    for (ProductSelectionRow *row : selection->rows())
        QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(selection->addButton()->text(), QStringLiteral("Ajouter 0 garantie(s)"));
    EXPECT_FALSE(selection->addButton()->isEnabled());
    QTest::mouseClick(selection->rows()[1], Qt::LeftButton);
    EXPECT_TRUE(selection->addButton()->isEnabled());
    QTest::mouseClick(selection->addButton(), Qt::LeftButton);
    ASSERT_EQ(sink.stored.size(), 1);
    EXPECT_EQ(sink.stored[0].fields.name, QStringLiteral("Souris"));
}

// Return and Enter tick and untick the focused card as Space does.
class SelectionKeys : public SelectionSheet, public ::testing::WithParamInterface<QKeyCombination> {};

TEST_P(SelectionKeys, ToggleTheFocusedCard)
{
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    ProductSelectionView *selection = view->productSelectionStep();
    // Row 1 starts ticked: one key press unticks it (2 left), a second ticks it again (3). Neither
    // press adds anything.
    ProductSelectionRow *row = selection->rows()[1];
    row->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row, GetParam().key(), GetParam().keyboardModifiers());
    EXPECT_EQ(selection->addButton()->text(), QStringLiteral("Ajouter 2 garantie(s)"));
    QTest::keyClick(row, GetParam().key(), GetParam().keyboardModifiers());
    EXPECT_EQ(selection->addButton()->text(), QStringLiteral("Ajouter 3 garantie(s)"));
    EXPECT_TRUE(sink.stored.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, SelectionKeys,
                         ::testing::Values(QKeyCombination(Qt::Key_Space), QKeyCombination(Qt::Key_Return),
                                           QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter)));

TEST_F(SelectionSheet, EditManuallyGoesToTheFilledForm)
{
    // With all three ticked, the first product fills the form and its price 10 shows as "10.00".
    QTest::mouseClick(view->productSelectionStep()->editManuallyButton(), Qt::LeftButton);
    EXPECT_EQ(view->steps()->currentWidget(), view->formStep());
    EXPECT_EQ(view->formStep()->nameField()->text(), QStringLiteral("Clavier"));
    EXPECT_EQ(view->formStep()->priceField()->text(), QStringLiteral("10.00"));
}

TEST_F(EditorSheet, ClosingMidAnalysisDropsTheResult)
{
    view->controller().handleDrop({{QString(), QByteArray("%PDF-1.7 invoice")}});
    // Cancel rejects the sheet. After it is deleted, the late text answer must not lead to a
    // parse.
    QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(view->result(), QDialog::Rejected);
    delete view.data();
    analysis.answerText(0, QStringLiteral("late text"));
    EXPECT_TRUE(analysis.parses.isEmpty());
}

struct ProductTextCase {
    // Case name, product price and duration, then the expected price and duration texts.
    const char *name;
    std::optional<double> price;
    std::optional<int> months;
    const char *priceText;
    const char *warrantyText;
};

class ProductRowTexts : public ::testing::TestWithParam<ProductTextCase> {};

TEST_P(ProductRowTexts, FollowThePriceAndDuration)
{
    ProductInfo product;
    product.price = GetParam().price;
    product.warrantyMonths = GetParam().months;
    EXPECT_EQ(ProductSelectionRow::priceText(product), QString::fromUtf8(GetParam().priceText));
    EXPECT_EQ(ProductSelectionRow::warrantyLengthText(product), QString::fromUtf8(GetParam().warrantyText));
}

// Whole years show in years (36 → "3 an(s)", 12 → "1 an(s)"), other counts in months. A missing or
// negative duration and a missing price give empty text. A zero price still shows "0.00 €".
INSTANTIATE_TEST_SUITE_P(Products, ProductRowTexts,
                         ::testing::Values(ProductTextCase{"ZeroPrice", 0.0, 36, "0.00 €", "3 an(s)"},
                                           ProductTextCase{"NoPrice", std::nullopt, 30, "", "30 mois"},
                                           ProductTextCase{"NoDuration", 799.0, std::nullopt, "799.00 €", ""},
                                           ProductTextCase{"NegativeDuration", 12.5, -3, "12.50 €", ""},
                                           ProductTextCase{"OneYear", 1299.0, 12, "1299.00 €", "1 an(s)"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
