/*
 * Drives the warranty detail sheet and its tool sheets as real widgets, backed by an in-memory or
 * on-disk store and by recording desktop-file and share services that keep what they were asked to
 * do. Deletion is followed end to end through the confirmation box, the store's save, the
 * dismissal, and the alert shown when the store refuses. Other tests check the layout under very
 * long text, keyboard activation of the tiles, the share menus and toasts of the resale and
 * certificate sheets, and that a stored warranty's attachments are read after the sheet is open.
 * Many steps poll with qWaitFor because the save, the close and the attachment read all finish
 * later, through the event loop.
 */
#include "AttachmentSamples.h"
#include "DetailSamples.h"
#include "RecordingDesktopFiles.h"
#include "RecordingShareService.h"
#include "support/ShownText.h"

#include "attachments/FullImageView.h"
#include "attachments/PDFPreviewView.h"
#include "attachments/PhotoThumbnail.h"
#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "core/WarrantyViewModel.h"
#include "detail/ActionButton.h"
#include "detail/CertificateCardView.h"
#include "detail/CertificateGeneration.h"
#include "detail/DetailSheets.h"
#include "detail/ExportPDFView.h"
#include "detail/ShareMenu.h"
#include "detail/StatusCapsule.h"
#include "detail/TileButton.h"
#include "detail/VendreShareView.h"
#include "detail/WarrantyDetailController.h"
#include "detail/WarrantyDetailView.h"
#include "platform/Diagnostics.h"
#include "support/Succeeded.h"
#include "ui/TextLabel.h"
#include "ui/Toast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace kestrova::test {
namespace {

// Fixture holding one warranty that expires in 100 days. The warranty is inserted, saved to a
// fresh in-memory store and selected in the view model, so delete and selection tests start from a
// persisted state.
class DetailViewTest : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        warranty = expiringIn(100);
        repository.insert(warranty);
        // Saving here leaves no pending changes, so later hasChanges checks reflect only what the
        // test itself did.
        ASSERT_TRUE(test::succeeded(repository.save()));
        viewModel.setSelectedWarranty(warranty);
    }

    // Bundles the two recorders with an editor factory. The default empty factory suits tests that
    // never open the editor.
    WarrantyDetailView::Tools tools(WarrantyDetailView::EditSheetFactory edit = {})
    {
        return {desktop.files, share, std::move(edit)};
    }

    // value() assumes the in-memory store opens. Each test gets its own store, so nothing written
    // carries over to the next test.
    WarrantyRepository repository{WarrantyStore::openInMemory().value()};
    WarrantyViewModel viewModel{clock};
    RecordingDesktopFiles desktop;
    RecordingShareService share;
    WarrantyPtr warranty;
};

TEST_F(DetailViewTest, DeleteRemovesClearsTheSelectionAndCloses)
{
    WarrantyDetailController controller(warranty, repository, viewModel, clock);
    QSignalSpy dismissed(&controller, &WarrantyDetailController::dismissRequested);
    // The deletion completes through the event loop, so the test waits for dismissRequested before
    // checking the store and the selection.
    controller.deleteWarranty();
    ASSERT_TRUE(dismissed.wait());
    EXPECT_FALSE(repository.warranties().contains(warranty));
    EXPECT_EQ(viewModel.selectedWarranty(), nullptr);
    EXPECT_EQ(dismissed.count(), 1);
    // Saved at once, so that a refusal is still told by the sheet.
    EXPECT_FALSE(repository.hasChanges());
}

TEST_F(DetailViewTest, CancelledConfirmationKeepsWarrantyAndSheet)
{
    WarrantyDetailView view(warranty, repository, viewModel, tools(), clock);
    view.show();
    // Clicking delete only opens the confirmation box; nothing is removed until a button in the
    // box is chosen.
    QTest::mouseClick(view.deleteButton(), Qt::LeftButton);
    ASSERT_NE(view.deleteConfirmation(), nullptr);
    EXPECT_EQ(view.deleteConfirmation()->text(), QStringLiteral("Supprimer cette garantie ?"));
    EXPECT_EQ(view.deleteConfirmation()->informativeText(),
              QString::fromUtf8("Cette action est irréversible."));
    QAbstractButton *cancel = nullptr;
    // Buttons are found by their label because their order in a QMessageBox can differ between
    // platforms.
    for (QAbstractButton *button : view.deleteConfirmation()->buttons())
        if (button->text() == QStringLiteral("Annuler"))
            cancel = button;
    ASSERT_NE(cancel, nullptr);
    // Cancelling must leave the warranty in the store and the sheet on screen.
    cancel->click();
    EXPECT_TRUE(repository.warranties().contains(warranty));
    EXPECT_TRUE(view.isVisible());
}

// Asks to delete and chooses "Supprimer" in the confirmation.
void confirmDeletion(WarrantyDetailView &view)
{
    // If the box has no Supprimer button, nothing is clicked, and the caller's wait runs out
    // instead.
    view.confirmDelete();
    for (QAbstractButton *button : view.deleteConfirmation()->buttons())
        if (button->text() == QStringLiteral("Supprimer"))
            button->click();
}

TEST_F(DetailViewTest, ConfirmedDeleteClosesTheSheet)
{
    WarrantyDetailView view(warranty, repository, viewModel, tools(), clock);
    view.show();
    confirmDeletion(view);
    // The sheet closes once the store holds the deletion.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isVisible(); }, 10000));
    // The sheet closes as accepted, so its opener can tell a deletion from a plain close.
    EXPECT_EQ(view.result(), QDialog::Accepted);
    EXPECT_FALSE(repository.warranties().contains(warranty));
}

// The store refuses: the warranty, the selection and the sheet stay, and the sheet says why with
// the editor's alert.
TEST_F(DetailViewTest, ARefusedDeleteKeepsTheWarrantyAndTheSheetAndSaysSo)
{
    // Makes the next save fail with this message. The alert must end with the same text.
    repository.refuseSavingSinceOpeningFailed(QStringLiteral("SQLITE_READONLY 8"));
    viewModel.setSelectedWarranty(warranty);
    WarrantyDetailView view(warranty, repository, viewModel, tools(), clock);
    view.show();
    confirmDeletion(view);
    // The alert appears only after the failed save has returned, so it is polled for by its window
    // title.
    const auto alertShown = [&] {
        for (QMessageBox *box : view.findChildren<QMessageBox *>())
            if (box->windowTitle() == QStringLiteral("Erreur d'enregistrement"))
                return true;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(alertShown, 10000));
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(repository.warranties().contains(warranty));
    // The refused removal leaves no unsaved change behind in the repository.
    EXPECT_FALSE(repository.hasChanges());
    // The selection still points at the warranty after the failed delete.
    EXPECT_EQ(viewModel.selectedWarranty(), warranty);
    QMessageBox *alert = nullptr;
    for (QMessageBox *box : view.findChildren<QMessageBox *>())
        if (box->windowTitle() == QStringLiteral("Erreur d'enregistrement"))
            alert = box;
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->text().startsWith(QString::fromUtf8("La garantie n'a pas été supprimée : ")));
    EXPECT_TRUE(alert->text().endsWith(QStringLiteral("SQLITE_READONLY 8")));
}

// Where the status capsule stands in a shown sheet, and the label that shows `name`.
struct HeaderGeometry {
    // -1 stays when no status capsule is found in the sheet.
    int statusTop = -1;
    TextLabel *name = nullptr;
};

// Shows the sheet at 560 by 720, waits until it is exposed and processes pending events so the
// layout is settled. It then finds the label whose full text equals name, and the capsule's top
// edge in sheet coordinates. If several labels match, the last one found is kept.
HeaderGeometry headerOf(WarrantyDetailView &view, const QString &name)
{
    view.resize(560, 720);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    HeaderGeometry geometry;
    for (TextLabel *label : view.findChildren<TextLabel *>())
        if (label->fullText() == name)
            geometry.name = label;
    if (auto *status = view.findChild<StatusCapsule *>())
        geometry.statusTop = status->mapTo(&view, QPoint(0, 0)).y();
    return geometry;
}

TEST_F(DetailViewTest, AVeryLongNameTakesThreeLinesAndKeepsTheLayout)
{
    WarrantyDetailView shortView(warranty, repository, viewModel, tools(), clock);
    const HeaderGeometry usual = headerOf(shortView, warranty->name());
    ASSERT_NE(usual.name, nullptr);
    // One line in the name label's font. The long name's height and the capsule's drop are both
    // measured in this unit.
    const int lineHeight = usual.name->fontMetrics().lineSpacing();

    // About 3000 characters of words, followed by 200 x's with no break, so the label has to both
    // wrap and cut an unbreakable run.
    QString longName;
    while (longName.size() < 3000)
        longName += QStringLiteral("Aspirateur ");
    longName += QStringLiteral("x").repeated(200);
    warranty->setName(longName);
    WarrantyDetailView longView(warranty, repository, viewModel, tools(), clock);
    const HeaderGeometry header = headerOf(longView, longName);
    ASSERT_NE(header.name, nullptr);
    const QStringList lines = header.name->text().split(u'\n');
    EXPECT_EQ(lines.size(), 3);
    // The third line ends in an ellipsis, showing the rest of the name was cut off.
    EXPECT_TRUE(lines.last().endsWith(QString::fromUtf8("…"))) << lines.last().toStdString();
    // Three lines are allowed, with 4 pixels of slack.
    EXPECT_LE(header.name->height(), 3 * lineHeight + 4);
    EXPECT_LE(header.name->width(), longView.width());
    // Two lines more than a one-line name, and not a pixel further.
    EXPECT_LE(header.statusTop, usual.statusTop + 2 * lineHeight + 4);
    // The tooltip carries the whole name, so the cut text can still be read in full.
    EXPECT_EQ(shownAsGuessed(header.name->toolTip()).text, longName);
}

TEST_F(DetailViewTest, FiveTilesTheEditorComesFromTheInjectedFactory)
{
    // Records which warranty the factory received. The factory returns a bare dialog parented to
    // the sheet.
    WarrantyPtr edited;
    WarrantyDetailView view(warranty, repository, viewModel,
                            tools([&](const WarrantyPtr &w, QWidget *parent) {
                                edited = w;
                                return new QDialog(parent);
                            }),
                            clock);
    view.show();
    const std::pair<WarrantyDetailView::Tool, const char *> tiles[] = {
        {WarrantyDetailView::Tool::pdf, "PDF"},
        {WarrantyDetailView::Tool::vendre, "Vendre"},
        {WarrantyDetailView::Tool::repair, "Réparer"},
        {WarrantyDetailView::Tool::manual, "Notice"},
        {WarrantyDetailView::Tool::edit, "Modifier"}};
    for (const auto &[tool, label] : tiles) {
        ASSERT_NE(view.actionButton(tool), nullptr) << label;
        EXPECT_EQ(view.actionButton(tool)->text(), QString::fromUtf8(label));
    }
    // The Réparer tile is present but disabled for this warranty.
    EXPECT_FALSE(view.actionButton(WarrantyDetailView::Tool::repair)->isEnabled());
    QTest::mouseClick(view.actionButton(WarrantyDetailView::Tool::edit), Qt::LeftButton);
    EXPECT_EQ(edited, warranty);
    ASSERT_NE(view.toolSheet(), nullptr);
    // Rejects the editor so no dialog is left open when the test ends.
    view.toolSheet()->reject();
}

// Return and Enter press the sheet's tools, as Space does.
class ToolKey : public DetailViewTest, public ::testing::WithParamInterface<QKeyCombination> {};

TEST_P(ToolKey, OpensTheToolAndTheDeleteConfirmation)
{
    WarrantyDetailView view(warranty, repository, viewModel, tools(), clock);
    view.show();
    // Keys reach the button only once the window is active and can take focus.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const auto pressOn = [this](QWidget *widget) {
        widget->setFocus(Qt::TabFocusReason);
        // Each parameter supplies its own key and modifiers, so keypad Enter carries
        // KeypadModifier.
        QTest::keyClick(widget, GetParam().key(), GetParam().keyboardModifiers());
    };
    pressOn(view.actionButton(WarrantyDetailView::Tool::vendre));
    ASSERT_NE(qobject_cast<VendreShareView *>(view.toolSheet()), nullptr);
    view.toolSheet()->reject();
    // The tool sheet goes away through the event loop, so the test waits until it is gone before
    // pressing delete.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.toolSheet(); }, 2000));
    pressOn(view.deleteButton());
    EXPECT_NE(view.deleteConfirmation(), nullptr);
    // The key only opens the confirmation box, so the warranty is still in the store.
    EXPECT_TRUE(repository.warranties().contains(warranty));
}

INSTANTIATE_TEST_SUITE_P(Keys, ToolKey,
                         ::testing::Values(QKeyCombination(Qt::Key_Return),
                                           QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter),
                                           QKeyCombination(Qt::Key_Space)));

// A long unbroken word (an address, a reference) in one field of the warranty.
struct LongWordCase {
    const char *field;
    // Writes the word into a single field. Each lambda below targets one field.
    void (*put)(Warranty &warranty, const QString &word);
};

class LongWord : public DetailViewTest, public ::testing::WithParamInterface<LongWordCase> {};

TEST_P(LongWord, KeepsEveryTileInsideTheSheet)
{
    // 23 characters of address plus 40 times nine letters gives a 383-character word with no
    // space, so it can never wrap at a break.
    const QString word = QStringLiteral("https://www.exemple.fr/") + QStringLiteral("reference").repeated(40);
    // A short brand is set so the check below can show it stays whole beside a long store or name.
    warranty->setBrand(QStringLiteral("Sony"));
    GetParam().put(*warranty, word);
    WarrantyDetailView view(warranty, repository, viewModel, tools(), clock);
    view.resize(560, 760);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QWidget *viewport = view.findChild<QScrollArea *>()->viewport();
    QList<QWidget *> tiles{view.deleteButton()};
    for (const auto tool :
         {WarrantyDetailView::Tool::pdf, WarrantyDetailView::Tool::vendre, WarrantyDetailView::Tool::repair,
          WarrantyDetailView::Tool::manual, WarrantyDetailView::Tool::edit})
        tiles << view.actionButton(tool);
    for (QWidget *tile : tiles) {
        // Each tile is mapped into the scroll viewport. It must lie within the viewport's width
        // and stay wider than 40 pixels, so no tile is pushed out or squeezed by the long word.
        const QRect shown(tile->mapTo(viewport, QPoint(0, 0)), tile->size());
        EXPECT_GE(shown.left(), 0) << qPrintable(static_cast<QAbstractButton *>(tile)->text());
        EXPECT_LE(shown.right(), viewport->width())
            << qPrintable(static_cast<QAbstractButton *>(tile)->text());
        EXPECT_GT(tile->width(), 40);
    }
    // Becomes true once any label's full text holds the word, showing the field was displayed
    // somewhere even if cut.
    bool shown = false;
    for (const TextLabel *label : view.findChildren<TextLabel *>()) {
        shown = shown || label->fullText().contains(word);
        // A line cut short shows the text's start as written, with nothing put in it.
        const QString shown = label->text();
        // Only single-line labels that end in an ellipsis are checked. Their text without the
        // ellipsis must be a prefix of the full text.
        if (!shown.contains(u'\n') && shown.endsWith(QChar(0x2026))) {
            EXPECT_TRUE(label->fullText().startsWith(shown.chopped(1))) << qPrintable(shown);
        }
        // A short brand beside a long store stays whole.
        if (label->fullText() == QStringLiteral("Sony")) {
            // The Sony label must be at least as wide as the text's advance, so its text is not
            // cut.
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->fullText()));
        }
    }
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LongWord,
    ::testing::Values(LongWordCase{"name", [](Warranty &w, const QString &word) { w.setName(word); }},
                      LongWordCase{"store", [](Warranty &w, const QString &word) { w.setStore(word); }},
                      LongWordCase{"brand", [](Warranty &w, const QString &word) { w.setBrand(word); }},
                      LongWordCase{"notes",
                                   [](Warranty &w, const QString &word) {
                                       // The notes put other text before the word and add a second
                                       // line after it.
                                       w.setNotes(QStringLiteral("Voir ") + word + QStringLiteral("\nFin"));
                                   }},
                      LongWordCase{"reference",
                                   [](Warranty &w, const QString &word) { w.setProductReference(word); }}),
    [](const auto &info) { return std::string(info.param.field); });

// Cut only where it must: a brand and store that fit the header are shown whole.
TEST_F(DetailViewTest, AShortBrandAndStoreAreNotCut)
{
    warranty->setBrand(QStringLiteral("Samsung"));
    WarrantyDetailView view(warranty, repository, viewModel, tools(), clock);
    view.resize(560, 760);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Collects the displayed text of each label whose full text is Samsung or starts with Darty.
    // The expected list holds Samsung twice, once for each label showing it, plus the store line
    // with its category, all uncut.
    QStringList header;
    for (const TextLabel *label : view.findChildren<TextLabel *>()) {
        if (label->fullText() == QStringLiteral("Samsung") ||
            label->fullText().startsWith(QStringLiteral("Darty"))) {
            header << label->text();
        }
    }
    EXPECT_EQ(header, (QStringList{QStringLiteral("Samsung"), QString::fromUtf8("Darty • Électroménager"),
                                   QStringLiteral("Samsung")}));
}

// The drawn certificate takes the focus, so the keyboard can scroll it: it must ring itself then.
TEST_F(DetailViewTest, TheCertificatePreviewDrawsItsFocus)
{
    // The content step returns an empty certificate, and the render step returns the document from
    // makePdf(1).
    auto *generation =
        new CertificateGeneration([] { return CertificateContent(); },
                                  [](const CertificateContent &) { return std::optional(makePdf(1)); });
    ExportPDFView sheet(warranty, desktop.files, share, clock, generation);
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    QTest::mouseClick(sheet.generateButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.preview() && sheet.preview()->isVisible(); }, 5000));
    PDFPreviewView *preview = sheet.preview();
    // The ring runs along the view's edges, where the page never reaches.
    const auto edge = [preview] { return preview->grab().toImage().pixelColor(1, preview->height() / 2); };
    sheet.saveButton()->setFocus(Qt::TabFocusReason);
    // While the save button has focus, the preview's edge is not the theme's focus colour.
    EXPECT_NE(edge(), Theme::instance().focus());
    // Shift+Tab from "Enregistrer" goes up to the PDF above it.
    QTest::keyClick(sheet.saveButton(), Qt::Key_Tab, Qt::ShiftModifier);
    // Focus must be on the preview or one of its children. The ring is then awaited, since the
    // repaint happens later.
    ASSERT_TRUE(preview->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return edge() == Theme::instance().focus(); }, 2000))
        << qPrintable(edge().name());
}

// The toasts shown over `window` just now.
QStringList toastsOver(QWidget *window)
{
    // Gathers the text of each Toast child of window. The list's size shows how many toasts were
    // raised.
    QStringList texts;
    for (Toast *toast : window->findChildren<Toast *>())
        texts << toast->text();
    return texts;
}

TEST_F(DetailViewTest, ResaleSheetOffersCopyAndEmailAndSaysWhatItDid)
{
    WarrantyDetailView view(warranty, repository, viewModel, tools(), clock);
    view.show();
    QTest::mouseClick(view.actionButton(WarrantyDetailView::Tool::vendre), Qt::LeftButton);
    auto *resale = qobject_cast<VendreShareView *>(view.toolSheet());
    ASSERT_NE(resale, nullptr);
    EXPECT_EQ(resale->windowTitle(), QStringLiteral("Vendre Lave-linge"));
    QTest::mouseClick(resale->shareButton(), Qt::LeftButton);
    ShareMenu *menu = resale->shareMenu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->copyAction()->text(), QStringLiteral("Copier"));
    EXPECT_EQ(menu->emailAction()->text(), QStringLiteral("Envoyer par e-mail"));

    menu->copyAction()->trigger();
    ASSERT_EQ(share.copied.size(), 1);
    // The copied text is the controller's resale text, and no document is attached.
    EXPECT_EQ(share.copied[0].text, view.controller().vendreText());
    EXPECT_FALSE(share.copied[0].hasDocument());
    EXPECT_EQ(toastsOver(resale), QStringList{QString::fromUtf8("Copié dans le presse-papiers")});

    menu->emailAction()->trigger();
    ASSERT_EQ(share.emailed.size(), 1);
    EXPECT_EQ(share.emailed[0].text, view.controller().vendreText());
    // The email subject is the product name alone.
    EXPECT_EQ(share.emailed[0].subject, QStringLiteral("Lave-linge"));
    // A mail program that opened needs no word from us.
    EXPECT_EQ(toastsOver(resale).size(), 1);
}

TEST_F(DetailViewTest, AMailProgramThatCannotOpenIsReported)
{
    // Makes the recorder report that no mail program could be opened.
    share.mailProgramOpens = false;
    // A resale sheet built directly with its text and subject, with no detail sheet around it.
    VendreShareView resale(QStringLiteral("Annonce"), QStringLiteral("Lave-linge"), share);
    resale.show();
    resale.shareMenu()->emailAction()->trigger();
    EXPECT_EQ(toastsOver(&resale), QStringList{QString::fromUtf8("Aucune messagerie n'a pu être ouverte")});
}

// The preview above "Générer le PDF" shows a long name and store whole, as the certificate does.
TEST_F(DetailViewTest, TheCertificatePreviewWrapsALongNameAndStore)
{
    // Builds a new export sheet at 560 by 760 on each call, so the card reflects the warranty's
    // current name and store, then returns the card's height.
    const auto cardHeight = [this] {
        auto *generation = new CertificateGeneration(
            [] { return CertificateContent(); },
            [](const CertificateContent &) { return std::optional<QByteArray>("%PDF-1.4"); });
        ExportPDFView sheet(warranty, desktop.files, share, clock, generation);
        sheet.resize(560, 760);
        sheet.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        const QWidget *card = sheet.card();
        // Laid out at the height its width needs.
        EXPECT_EQ(card->height(), card->heightForWidth(card->width()));
        return card->height();
    };
    // The height with the sample's short name and store, used as the baseline for the long texts.
    const int shortTexts = cardHeight();
    warranty->setName(QString::fromUtf8("Lave-linge hublot Bosch Série 6 WGG24400FR 9 kg classe A tambour "
                                        "VarioDrum départ différé et option vapeur"));
    warranty->setStore(QString::fromUtf8("Darty Grand Magasin du Centre Commercial Régional de "
                                         "Villeneuve-la-Garenne Porte Nord"));
    // A line more for each.
    EXPECT_GT(cardHeight(), shortTexts + 2 * QFontMetrics(QApplication::font()).height());
}

TEST_F(DetailViewTest, CertificateSheetSwitchesToTheResultOnce)
{
    // The render step returns a short fixed byte string, which the share records must later hold
    // unchanged.
    auto *generation = new CertificateGeneration(
        [] { return CertificateContent(); },
        [](const CertificateContent &) { return std::optional<QByteArray>("%PDF-1.4"); });
    ExportPDFView sheet(warranty, desktop.files, share, clock, generation);
    sheet.show();
    EXPECT_TRUE(sheet.card()->isVisible());
    QTest::mouseClick(sheet.generateButton(), Qt::LeftButton);
    // While generation runs, the button is busy and reads Génération...
    EXPECT_TRUE(sheet.generateButton()->isBusy());
    EXPECT_EQ(sheet.generateButton()->text(), QStringLiteral("Génération..."));
    // Waits for the generated data itself. After that, the card and the generate button are hidden
    // and the save button is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return generation->pdfData().has_value(); }, 10000));
    EXPECT_FALSE(sheet.card()->isVisible());
    EXPECT_FALSE(sheet.generateButton()->isVisible());
    EXPECT_TRUE(sheet.saveButton()->isVisible());
    // Pressing "Partager" twice opens the menu both times.
    for (int press = 0; press < 2; ++press) {
        // Hiding the menu first makes each press start from a closed menu.
        sheet.shareMenu()->hide();
        QTest::mouseClick(sheet.shareButton(), Qt::LeftButton);
        EXPECT_TRUE(sheet.shareMenu()->isVisible());
    }
    sheet.shareMenu()->copyAction()->trigger();
    ASSERT_EQ(share.copied.size(), 1);
    EXPECT_EQ(share.copied[0].document, QByteArray("%PDF-1.4"));
    // The file name is Garantie- followed by the product name and .pdf.
    EXPECT_EQ(share.copied[0].fileName, QStringLiteral("Garantie-Lave-linge.pdf"));
    sheet.shareMenu()->emailAction()->trigger();
    ASSERT_EQ(share.emailed.size(), 1);
    EXPECT_EQ(share.emailed[0].document, QByteArray("%PDF-1.4"));
    // Only the end of the subject is checked: it must finish with the product name.
    EXPECT_TRUE(share.emailed[0].subject.endsWith(QStringLiteral("Lave-linge")));
}

TEST_F(DetailViewTest, FactoryBuildsTheDetailSheetForASelectedWarranty)
{
    DetailSheets sheets(repository, tools(), clock);
    // The returned sheet has no parent, so unique_ptr deletes it at the end of the test.
    std::unique_ptr<QDialog> sheet(sheets.detailSheet(warranty, viewModel, nullptr));
    EXPECT_NE(qobject_cast<WarrantyDetailView *>(sheet.get()), nullptr);
    // A null warranty yields no sheet.
    EXPECT_EQ(sheets.detailSheet(nullptr, viewModel, nullptr), nullptr);
}

// A warranty listed from the store on disk: its attachment bytes are not read until shown.
class StoredAttachmentsTest : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        {
            // A separate repository on the temporary directory stores one warranty with receipt
            // and product bytes. It is destroyed before the store is opened again.
            WarrantyRepository writer(WarrantyStore::openOnDisk(m_dir.path()).value());
            WarrantyPtr stored = expiringIn(100);
            stored->setReceiptImageData(QByteArray("%PDF-1.4 not a real document"));
            stored->setProductImageData(QByteArray("not a picture"));
            writer.insert(stored);
            ASSERT_TRUE(test::succeeded(writer.save()));
        }
        // Opening the store again lists the warranty without its attachment bytes, which the last
        // assertion below checks.
        m_repository = std::make_unique<WarrantyRepository>(WarrantyStore::openOnDisk(m_dir.path()).value());
        ASSERT_EQ(m_repository->warranties().size(), 1);
        warranty = m_repository->warranties().first();
        ASSERT_FALSE(warranty->attachmentsLoaded());
    }

    // Opens the detail sheet with an editor factory that returns an empty dialog, shows it and
    // hands it to the caller.
    std::unique_ptr<WarrantyDetailView> open()
    {
        auto view = std::make_unique<WarrantyDetailView>(
            warranty, *m_repository, viewModel,
            WarrantyDetailView::Tools{
                desktop.files, share,
                [](const WarrantyPtr &, QWidget *parent) { return new QDialog(parent); }},
            clock);
        view->show();
        return view;
    }

    void waitWhileLoading(const WarrantyDetailView &view)
    {
        // Qt's QTRY_ macros return quietly from a GoogleTest body: the wait must be asserted.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return view.controller().attachments() != WarrantyDetailController::Attachments::loading; },
            10000));
    }

    // Declared before the repository, so the directory and its database file outlive the store at
    // teardown.
    QTemporaryDir m_dir;
    std::unique_ptr<WarrantyRepository> m_repository;
    WarrantyViewModel viewModel{clock};
    RecordingDesktopFiles desktop;
    RecordingShareService share;
    WarrantyPtr warranty;
};

TEST_F(StoredAttachmentsTest, AreReadAwayFromTheSheetThenShown)
{
    auto view = open();
    // The sheet is up before the bytes are: the edit waits for them, as saving it would drop them.
    EXPECT_EQ(view->controller().attachments(), WarrantyDetailController::Attachments::loading);
    EXPECT_FALSE(warranty->attachmentsLoaded());
    EXPECT_FALSE(view->actionButton(WarrantyDetailView::Tool::edit)->isEnabled());
    waitWhileLoading(*view);
    EXPECT_EQ(view->controller().attachments(), WarrantyDetailController::Attachments::loaded);
    // Once loaded, the bytes written in SetUp are back on the warranty, and two thumbnails are
    // shown, one per attachment.
    EXPECT_EQ(warranty->receiptImageData(), QByteArray("%PDF-1.4 not a real document"));
    EXPECT_EQ(view->findChildren<PhotoThumbnail *>().size(), 2);
    EXPECT_TRUE(view->actionButton(WarrantyDetailView::Tool::edit)->isEnabled());
}

TEST_F(StoredAttachmentsTest, AFailedReadIsSaidInFrench)
{
    // Gone from the file behind the listing's back: the read finds no record.
    {
        // A separately named connection deletes every row directly in the SQLite file. The listing
        // still holds the warranty, but the later read finds no record.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("remover"));
        db.setDatabaseName(QDir(m_dir.path()).filePath(QString::fromLatin1(WarrantyStore::kFileName)));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM warranty")));
        db.close();
    }
    // The connection is removed only after db has gone out of scope, because Qt wants no live
    // handle when a connection is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("remover"));
    // Captures diagnostic output so the failure message can be checked below.
    const DiagnosticsCapture printed;
    auto view = open();
    waitWhileLoading(*view);
    EXPECT_EQ(view->controller().attachments(), WarrantyDetailController::Attachments::unreadable);
    // Unreadable attachments give no thumbnails, and a French message is shown in their place.
    EXPECT_TRUE(view->findChildren<PhotoThumbnail *>().isEmpty());
    QStringList shown;
    for (const TextLabel *label : view->findChildren<TextLabel *>())
        shown << label->fullText();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Les photos de cette garantie n'ont pas pu être lues.")))
        << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(printed.printed().startsWith(QStringLiteral("Attachment load failed: ")));
    // Without the bytes an edit cannot drop them: it stays possible.
    EXPECT_TRUE(view->actionButton(WarrantyDetailView::Tool::edit)->isEnabled());
}

} // namespace
} // namespace kestrova::test
