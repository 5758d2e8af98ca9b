// The warranty detail sheet in both schemes, and the certificate page as drawn.
#include "Scene.h"

#include "attachments/PDFPreviewView.h"
#include "attachments/PdfPagesView.h"

#include "core/WarrantyRepository.h"
#include "core/WarrantyStore.h"
#include "core/WarrantyViewModel.h"
#include "detail/CertificateContent.h"
#include "detail/CertificateGeneration.h"
#include "detail/ExportPDFView.h"
#include "detail/PDFExportService.h"
#include "detail/ShareMenu.h"
#include "detail/TileButton.h"
#include "detail/VendreShareView.h"
#include "detail/WarrantyDetailController.h"
#include "detail/WarrantyDetailView.h"
#include "ui/FileDialog.h"
#include "ui/SystemDesktopFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QThread>

namespace kestrova::screenshots {

namespace {

// A warranty with every optional part: brand, reference, notes and a product photo.
WarrantyPtr fullWarranty(const SceneContext &context)
{
    // Fills the first sample warranty's optional parts. An existing brand is kept, and only a
    // missing one takes the default.
    WarrantyPtr warranty = context.sampleWarranties().first();
    warranty->setBrand(warranty->brand().value_or(QStringLiteral("Samsung")));
    warranty->setProductReference(QStringLiteral("QE55Q80C"));
    warranty->setNotes(
        QString::fromUtf8("Extension de garantie souscrite en magasin.\nFacture rangée dans le classeur."));
    // A 320 by 240 product photo, a dark rectangle on blue, encoded as PNG bytes.
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(QColor(70, 110, 160));
    QPainter painter(&photo);
    painter.fillRect(QRect(40, 40, 240, 150), QColor(20, 20, 28));
    // Painting is ended before the image is saved, so the rectangle is in the encoded bytes.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    warranty->setProductImageData(png);
    return warranty;
}

// A warranty saved in an in-memory store, with a view model on the scene clock. The constructor
// inserts and saves the warranty; a failed save ends the run through qFatal, so no scene is drawn
// around an unsaved warranty.
struct DetailSheet {
    explicit DetailSheet(const SceneContext &context)
        : repository(WarrantyStore::openInMemory().value())
        , viewModel(context.clock)
        , warranty(fullWarranty(context))
    {
        repository.insert(warranty);
        if (const StoreResult<> saved = repository.save(); !saved)
            qFatal("cannot save the sample warranty: %s", qPrintable(saved.error().description()));
    }

    WarrantyRepository repository;
    WarrantyViewModel viewModel;
    WarrantyPtr warranty;
};

// Shares nothing: scenes show the sheets, not the desktop's clipboard or mail program.
class QuietShare final : public ShareService {
public:
    // Copying does nothing, and a mail request reports success at once, inside the call.
    void copy(const ShareItem &) override {}
    void sendByEmail(const ShareItem &, std::function<void(bool)> done) override { done(true); }
};

QuietShare &quietShare()
{
    static QuietShare share;
    return share;
}

// Used for each sheet factory the detail view takes: it returns an empty dialog owned by the given
// parent.
QDialog *noSheet(const WarrantyPtr &, QWidget *parent)
{
    return new QDialog(parent);
}

struct DetailScene {
    // The comma expression applies the colour scheme before DetailSheet is built. Because sheet is
    // declared before view, every widget is made under that scheme and the view is given members
    // that are already constructed; the view is destroyed first.
    DetailScene(const SceneContext &context, ColorScheme scheme)
        : sheet((context.setScheme(scheme), context))
        , view(sheet.warranty, sheet.repository, sheet.viewModel,
               {systemDesktopFiles(), quietShare(), noSheet, noSheet, noSheet}, context.clock)
    {
    }

    DetailSheet sheet;
    WarrantyDetailView view;
};

QImage detail(const SceneContext &context, ColorScheme scheme)
{
    DetailScene scene(context, scheme);
    // The full detail sheet, grabbed at 560 by 1120.
    return context.grab(scene.view, QSize(560, 1120));
}

// The sheet with its share menu open under the share button, as the user sees it.
QImage withShareMenu(const SceneContext &context, QWidget &sheet, QSize size, ShareMenu &menu,
                     QWidget &button)
{
    // Grabs the sheet and, separately, the menu at its size hint widened to at least the button's
    // width. It then paints the menu at the button's lower-left corner in sheet coordinates.
    QImage image = context.grab(sheet, size);
    const QImage front = context.grab(menu, menu.sizeHint().expandedTo(QSize(button.width(), 0)));
    QPainter painter(&image);
    // Example: with a button whose bottom is at 480, a 120-high menu and a 520-high image, the
    // menu would end at 600. It is therefore moved up to end at the button's top instead.
    QPoint at = button.mapTo(&sheet, QPoint(0, button.height()));
    // A menu that would leave the window opens above its button.
    if (at.y() + front.height() > image.height())
        at.setY(button.mapTo(&sheet, QPoint(0, 0)).y() - front.height());
    painter.drawImage(at, front);
    return image;
}

} // namespace

KESTROVA_SCENE(detail_light)
{
    return detail(context, ColorScheme::light);
}

KESTROVA_SCENE(detail_dark)
{
    return detail(context, ColorScheme::dark);
}

KESTROVA_SCENE(detail_resale_light)
{
    context.setScheme(ColorScheme::light);
    DetailSheet sheet(context);
    // The controller builds the resale text from the saved warranty, and the resale view shows it
    // with the warranty's name.
    WarrantyDetailController controller(sheet.warranty, sheet.repository, sheet.viewModel, context.clock);
    VendreShareView view(controller.vendreText(), sheet.warranty->name(), quietShare());
    return context.grab(view, QSize(480, 520));
}

KESTROVA_SCENE(detail_resale_share_menu)
{
    context.setScheme(ColorScheme::light);
    DetailSheet sheet(context);
    WarrantyDetailController controller(sheet.warranty, sheet.repository, sheet.viewModel, context.clock);
    VendreShareView view(controller.vendreText(), sheet.warranty->name(), quietShare());
    return withShareMenu(context, view, QSize(480, 520), *view.shareMenu(), *view.shareButton());
}

KESTROVA_SCENE(detail_resale_copied)
{
    context.setScheme(ColorScheme::light);
    DetailSheet sheet(context);
    WarrantyDetailController controller(sheet.warranty, sheet.repository, sheet.viewModel, context.clock);
    VendreShareView view(controller.vendreText(), sheet.warranty->name(), quietShare());
    // The first grab puts the view on screen. The copy action then runs against the silent share
    // service, and the second grab shows the view after copying.
    context.grab(view, QSize(480, 520));
    view.shareMenu()->copyAction()->trigger();
    return context.grab(view, QSize(480, 520));
}

KESTROVA_SCENE(detail_delete_confirmation)
{
    DetailScene scene(context, ColorScheme::light);
    // The detail view is grabbed before the confirmation opens, and withSheet then draws the
    // confirmation over that background.
    const QImage background = context.grab(scene.view, QSize(560, 900));
    scene.view.confirmDelete();
    return context.withSheet(background, *scene.view.deleteConfirmation());
}

KESTROVA_SCENE(detail_long_name)
{
    context.setScheme(ColorScheme::light);
    DetailSheet sheet(context);
    QString name;
    // Repeats a 29-character phrase until the name reaches at least 3000 characters: 104 copies,
    // 3016 characters.
    while (name.size() < 3000)
        name += QStringLiteral("Téléviseur OLED 4K très long ");
    sheet.warranty->setName(name);
    // The name is changed before this view is built. This view is given three sheet factories, the
    // last of which returns an empty dialog.
    WarrantyDetailView view(sheet.warranty, sheet.repository, sheet.viewModel,
                            {systemDesktopFiles(), quietShare(),
                             [](const WarrantyPtr &, QWidget *parent) { return new QDialog(parent); }},
                            context.clock);
    return context.grab(view, QSize(560, 900));
}

namespace {

// A store, brand, reference and notes each holding one long unbroken word.
QImage longWords(const SceneContext &context, ColorScheme scheme)
{
    // The fields are changed on the warranty the scene's view was built with, after the view
    // exists, and the view is then grabbed.
    DetailScene scene(context, scheme);
    const QString address =
        QStringLiteral("https://www.boutique-exemple.fr/commande/") + QStringLiteral("A1B2C3D4").repeated(12);
    WarrantyPtr warranty = scene.sheet.warranty;
    warranty->setStore(address);
    warranty->setBrand(QStringLiteral("MarqueSansEspace").repeated(6));
    warranty->setProductReference(QStringLiteral("REF-").repeated(30));
    warranty->setNotes(QStringLiteral("Suivi : ") + address +
                       QStringLiteral("\nGarantie prolongée de deux ans."));
    return context.grab(scene.view, QSize(560, 1120));
}

} // namespace

KESTROVA_SCENE(detail_long_words_light)
{
    return longWords(context, ColorScheme::light);
}

KESTROVA_SCENE(detail_long_words_dark)
{
    return longWords(context, ColorScheme::dark);
}

QImage fileDialogSave(const SceneContext &context, ColorScheme scheme)
{
    context.setScheme(scheme);
    // A save dialog offering only the PDF filter, opened at the home folder with the certificate's
    // file name proposed.
    FileDialog dialog(nullptr, QFileDialog::AcceptSave, {QStringLiteral("PDF (*.pdf)")});
    dialog.setDirectory(QDir::homePath());
    dialog.selectFile(QStringLiteral("Garantie-Lave-linge.pdf"));
    return context.grab(dialog, QSize(720, 480));
}

KESTROVA_SCENE(file_dialog_save)
{
    return fileDialogSave(context, ColorScheme::light);
}

KESTROVA_SCENE(file_dialog_save_dark)
{
    return fileDialogSave(context, ColorScheme::dark);
}

KESTROVA_SCENE(detail_certificate_sheet_light)
{
    context.setScheme(ColorScheme::light);
    DetailSheet sheet(context);
    // The certificate export sheet before any PDF is generated.
    ExportPDFView view(sheet.warranty, systemDesktopFiles(), quietShare(), context.clock);
    return context.grab(view, QSize(500, 680));
}

KESTROVA_SCENE(detail_certificate_share_menu)
{
    context.setScheme(ColorScheme::light);
    DetailSheet sheet(context);
    ExportPDFView view(sheet.warranty, systemDesktopFiles(), quietShare(), context.clock);
    context.grab(view, QSize(500, 760));
    // Starts generating the certificate, then polls up to 500 times. Each pass pumps events for up
    // to 10 ms and sleeps 10 ms, so the wait ends once the preview's page is drawn or after
    // roughly 5 to 10 seconds.
    view.generation().generatePDF();
    // The certificate is drawn, then the viewer draws its page, both on other threads.
    const auto shown = [&] { return view.preview() && view.preview()->pagesView()->isDrawn(); };
    for (int i = 0; i < 500 && !shown(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    // The menu is painted over the sheet as it stands after the wait, whether or not the page was
    // drawn.
    return withShareMenu(context, view, QSize(500, 760), *view.shareMenu(), *view.shareButton());
}

namespace {

// The certificate of `sheet`'s warranty, at twice the page's points, as a person would view it.
QImage certificatePage(const SceneContext &context, const DetailSheet &sheet)
{
    // The PDF is generated directly by the export service for the scene clock's moment, with no
    // view involved. A failed generation gives a null image.
    const auto bytes = PDFExportService().generateCertificatePDF(
        CertificateContent::of(*sheet.warranty, Moment::of(context.clock)));
    if (!bytes)
        return QImage();
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    // A4 is 595 by 842 points, so 1190 by 1684 pixels renders the first page at two pixels per
    // point.
    return document.render(0, QSize(1190, 1684));
}

} // namespace

KESTROVA_SCENE(detail_certificate_pdf)
{
    // The temporary sheet lives until the full expression ends, which is after the page has been
    // rendered.
    return certificatePage(context, DetailSheet(context));
}

// Unbroken words end within the page: the name and store in an ellipsis, the notes wrapped.
KESTROVA_SCENE(detail_certificate_pdf_long_texts)
{
    // Sets a 71-character product name, a 120-character store address and notes holding a
    // 300-letter run, each with no break inside it.
    DetailSheet sheet(context);
    sheet.warranty->setName(QStringLiteral("Lave-linge ") + QString(60, u'X'));
    sheet.warranty->setStore(QStringLiteral("https://www.boulanger.com/ref/") + QString(90, u'7'));
    sheet.warranty->setNotes(QStringLiteral("Facture : https://example.org/") + QString(300, u'a') +
                             QStringLiteral("\nGarantie étendue souscrite en magasin."));
    return certificatePage(context, sheet);
}

} // namespace kestrova::screenshots

namespace kestrova::screenshots {

namespace {

QImage detailFocus(const SceneContext &context, ColorScheme scheme)
{
    DetailScene scene(context, scheme);
    // The same detail scene as detail_light and detail_dark, passed to the context's focus tour at
    // full height.
    return context.focusTour(scene.view, QSize(560, 1120));
}

QImage resaleFocus(const SceneContext &context, ColorScheme scheme)
{
    context.setScheme(scheme);
    DetailSheet sheet(context);
    // Built the same way as the resale scenes, then passed to the focus tour.
    WarrantyDetailController controller(sheet.warranty, sheet.repository, sheet.viewModel, context.clock);
    VendreShareView view(controller.vendreText(), sheet.warranty->name(), quietShare());
    return context.focusTour(view, QSize(480, 520));
}

QImage certificateFocus(const SceneContext &context, ColorScheme scheme)
{
    context.setScheme(scheme);
    DetailSheet sheet(context);
    // The certificate sheet before generation, passed to the focus tour.
    ExportPDFView view(sheet.warranty, systemDesktopFiles(), quietShare(), context.clock);
    return context.focusTour(view, QSize(500, 680));
}

} // namespace

KESTROVA_SCENE(detail_focus_light)
{
    return detailFocus(context, ColorScheme::light);
}

KESTROVA_SCENE(detail_focus_dark)
{
    return detailFocus(context, ColorScheme::dark);
}

KESTROVA_SCENE(detail_resale_focus_light)
{
    return resaleFocus(context, ColorScheme::light);
}

KESTROVA_SCENE(detail_resale_focus_dark)
{
    return resaleFocus(context, ColorScheme::dark);
}

KESTROVA_SCENE(detail_certificate_focus_light)
{
    return certificateFocus(context, ColorScheme::light);
}

KESTROVA_SCENE(detail_certificate_focus_dark)
{
    return certificateFocus(context, ColorScheme::dark);
}

} // namespace kestrova::screenshots
