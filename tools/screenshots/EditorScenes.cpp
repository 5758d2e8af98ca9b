// The warranty editor: scan step idle, under a drag and analysing; the form new and edited;
// the products of a real invoice PDF read by the receipt engine, and of three invoice layouts.
#include "Scene.h"

#include "analysis/DocumentTextReader.h"
#include "analysis/OCRService.h"
#include "editor/AddWarrantyView.h"
#include "editor/AttachmentThumbnail.h"
#include "editor/DropZone.h"
#include "editor/EngineDocumentAnalysis.h"
#include "editor/FormStepView.h"
#include "editor/RepositoryWarrantySink.h"
#include "editor/ScanStepView.h"
#include "platform/camera/FakeCameraBackend.h"
#include "ui/SystemDesktopFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <functional>

namespace kestrova::screenshots {

namespace {

// Size of most editor grabs. The taller form scenes keep its width and grow only in height.
const QSize kSheet(560, 720);

// Keeps nothing: the scenes never save.
struct NoStore final : WarrantySink {
    // Neither call stores anything or calls its done callback.
    void insert(const QList<WarrantyDraft> &, QObject *, Done) override {}
    void update(const QUuid &, const WarrantyDraft &, QObject *, Done) override {}
};

// An analysis that is still running when the picture is taken.
struct UnfinishedAnalysis final : DocumentAnalysis {
    // None of the three calls ever invokes its callback, so a dropped document stays in the
    // analysing state for the grab.
    void extractPDFText(const QByteArray &, QObject *, std::function<void(DocumentText)>) override {}
    void recognizeImage(const QByteArray &, QObject *, std::function<void(DocumentText)>) override {}
    void parse(const QString &, QObject *, std::function<void(ParsedWarrantyInfo)>) override {}
};

// Reads the whole file, or fails with Qt's description of why it could not be opened.
Result<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{file.errorString()};
    return file.readAll();
}

struct EditorSheet {
    // The editor on the given analysis, the silent store, the file reader and the scene clock,
    // with a fake camera made fresh on each request. edited, when present, carries an existing
    // warranty's values, as in editor_form_edited.
    EditorSheet(const SceneContext &context, DocumentAnalysis &analysis,
                std::optional<EditedWarranty> edited = {})
        : view({{analysis, store, readFile, context.clock},
                systemDesktopFiles(),
                [] { return std::make_unique<FakeCameraBackend>(); }},
               std::move(edited))
    {
    }
    // Declared before view, so the store is built before the view receives it and destroyed after
    // the view.
    NoStore store;
    AddWarrantyView view;
};

// A shop's document as it prints or e-mails it: its name in bold, then its lines.
void drawDocument(QPainter &painter, const QString &store, const QStringList &lines)
{
    // Draws the shop's name at 20 px bold at (40, 60), then each line at 11 px from y 100, 22
    // apart; the eight invoice lines fall at 100 through 254.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(40, 60, store);
    font.setPixelSize(11);
    font.setBold(false);
    painter.setFont(font);
    int y = 100;
    for (const QString &line : lines) {
        painter.drawText(40, y, line);
        y += 22;
    }
}

// A shop's invoice of three products.
void drawInvoice(QPainter &painter)
{
    // The three prices add up to the total: 899,00 + 249,00 + 279,99 = 1427,99.
    drawDocument(painter, QStringLiteral("Boulanger Lyon Part-Dieu"),
                 {
                     QString::fromUtf8("Facture n° F-2025-04182"),
                     QStringLiteral("Date : 14/03/2025"),
                     QString::fromUtf8("Désignation Qté Prix TTC"),
                     QString::fromUtf8("1 Téléviseur Samsung QE55Q80C 899,00 €"),
                     QString::fromUtf8("1 Barre de son Sony HT-S400 249,00 €"),
                     QString::fromUtf8("1 Casque Bose QuietComfort 45 279,99 €"),
                     QString::fromUtf8("Total TTC 1427,99 €"),
                     QStringLiteral("Garantie 2 ans"),
                 });
}

QByteArray pdfOf(const std::function<void(QPainter &)> &draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // 72 dots per inch and zero margins make the painter's units page points measured from the
    // page's corner. These are the same coordinates the photo draws in before its scaling.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    draw(painter);
    painter.end();
    return bytes;
}

QByteArray invoicePdf()
{
    return pdfOf(drawInvoice);
}

// lines is one UTF-8 string split on newlines, one drawn line per piece. The lambda takes its
// arguments by reference, which holds because pdfOf calls it before returning.
QByteArray documentPdf(const QString &store, const char *lines)
{
    return pdfOf([&](QPainter &painter) {
        drawDocument(painter, store, QString::fromUtf8(lines).split(QLatin1Char('\n')));
    });
}

// The same invoice photographed: a JPEG of its upper part at three pixels per point.
QByteArray invoicePhoto()
{
    // 595 by 320 points (the page's width and the top of its height) times three gives 1785 by 960
    // pixels. The scale of 3 lets drawInvoice use the same point coordinates, and its last line,
    // at 254, fits within 320.
    QImage image(QSize(595, 320) * 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block, so painting ends before the image is encoded.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(3, 3);
        drawInvoice(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

void waitFor(const std::function<bool()> &done, int milliseconds)
{
    // Each pass pumps events for up to 50 ms and then sleeps 20 ms, until done holds or the
    // deadline passes. It returns the same way in both cases.
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

// The photo rows' thumbnails are drawn off the interface thread.
void waitForThumbnails(const QWidget &view)
{
    const QList<AttachmentThumbnail *> thumbnails = view.findChildren<AttachmentThumbnail *>();
    waitFor(
        [&] {
            // A hidden thumbnail is not waited on; only visible ones must finish loading.
            return std::all_of(thumbnails.begin(), thumbnails.end(),
                               [](auto *t) { return t->isLoaded() || t->isHidden(); });
        },
        15'000);
}

QImage formFocus(const SceneContext &context, ColorScheme scheme)
{
    context.setScheme(scheme);
    UnfinishedAnalysis analysis;
    EditorSheet sheet(context, analysis);
    // Switches to the empty form before the focus tour, grabbed 1100 tall so the whole form is in
    // view.
    sheet.view.controller().enterManually();
    return context.focusTour(sheet.view, QSize(kSheet.width(), 1100));
}

} // namespace

KESTROVA_SCENE(editor_scan_focus_light)
{
    context.setScheme(ColorScheme::light);
    UnfinishedAnalysis analysis;
    EditorSheet sheet(context, analysis);
    return context.focusTour(sheet.view, kSheet);
}

KESTROVA_SCENE(editor_form_focus_dark)
{
    return formFocus(context, ColorScheme::dark);
}

KESTROVA_SCENE(editor_form_focus_light)
{
    return formFocus(context, ColorScheme::light);
}

KESTROVA_SCENE(editor_scan_idle)
{
    context.setScheme(ColorScheme::light);
    UnfinishedAnalysis analysis;
    EditorSheet sheet(context, analysis);
    return context.grab(sheet.view, kSheet);
}

KESTROVA_SCENE(editor_scan_drag_over)
{
    context.setScheme(ColorScheme::light);
    UnfinishedAnalysis analysis;
    EditorSheet sheet(context, analysis);
    // Shown and sized first, so the drop zone has its final geometry when the drag arrives at its
    // centre.
    sheet.view.resize(kSheet);
    sheet.view.show();
    // The drag carries a file URL, so the PDF is written to a real file. The temporary folder is
    // removed when the scene returns, after the grab.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("facture.pdf"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(invoicePdf());
    file.close();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    DropZone *zone = sheet.view.scanStep()->dropZone();
    QDragEnterEvent enter(zone->rect().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Only a drag enter is sent, with no move or drop, so the zone is grabbed while the drag is
    // over it.
    QCoreApplication::sendEvent(zone, &enter);
    return context.grab(sheet.view, kSheet);
}

KESTROVA_SCENE(editor_scan_analysing)
{
    context.setScheme(ColorScheme::light);
    UnfinishedAnalysis analysis;
    EditorSheet sheet(context, analysis);
    // A drop of the invoice bytes with an empty name. The analysis never answers, so the grab
    // shows the scan step still in progress.
    sheet.view.controller().handleDrop({{QString(), invoicePdf()}});
    return context.grab(sheet.view, kSheet);
}

KESTROVA_SCENE(editor_form_new)
{
    context.setScheme(ColorScheme::light);
    UnfinishedAnalysis analysis;
    EditorSheet sheet(context, analysis);
    sheet.view.controller().enterManually();
    return context.grab(sheet.view, kSheet);
}

KESTROVA_SCENE(editor_form_edited)
{
    context.setScheme(ColorScheme::light);
    UnfinishedAnalysis analysis;
    WarrantyPtr warranty = context.sampleWarranties().first();
    // Sets a price and a 40-month term, and attaches the invoice PDF as receipt and its photo as
    // product image, so both attachment rows have thumbnails to wait for.
    warranty->setPrice(1299);
    warranty->setWarrantyMonths(40);
    warranty->setReceiptImageData(invoicePdf());
    warranty->setProductImageData(invoicePhoto());
    // valuesOf turns the sample warranty into the values the editor opens with for an edit.
    EditorSheet sheet(context, analysis, RepositoryWarrantySink::valuesOf(*warranty));
    waitForThumbnails(sheet.view);
    return context.grab(sheet.view, QSize(kSheet.width(), 1200));
}

// An editor on the real engines that has finished analysing one dropped document.
struct AnalysedEditor {
    // Members are built in declaration order (parser, reader, analysis, then sheet), each from the
    // ones before. The constructor then shows the editor, drops the document and waits until
    // scanning ends or timeoutMs passes.
    AnalysedEditor(const SceneContext &context, const QByteArray &document, int timeoutMs)
        : parser(context.clock)
        , reader(DocumentTextReader::standardEngines())
        , analysis(reader, parser)
        , sheet(context, analysis)
    {
        sheet.view.resize(kSheet);
        sheet.view.show();
        sheet.view.controller().handleDrop({{QString(), document}});
        // On timeout the editor is grabbed as it stands, which may still be scanning.
        waitFor([&] { return !sheet.view.controller().isScanning(); }, timeoutMs);
    }
    OCRService parser;
    DocumentTextReader reader;
    EngineDocumentAnalysis analysis;
    EditorSheet sheet;
};

KESTROVA_SCENE(editor_product_selection_focus_dark)
{
    context.setScheme(ColorScheme::dark);
    // Analyses the invoice PDF on the real engines for up to 30 seconds, then passes the resulting
    // dark editor to the focus tour.
    AnalysedEditor editor(context, invoicePdf(), 30000);
    return context.focusTour(editor.sheet.view, kSheet);
}

KESTROVA_SCENE(editor_product_selection)
{
    context.setScheme(ColorScheme::light);
    AnalysedEditor editor(context, invoicePdf(), 30000);
    // The product selection as shown after the real engines have read the invoice PDF.
    return context.grab(editor.sheet.view, kSheet);
}

KESTROVA_SCENE(editor_form_from_selection)
{
    context.setScheme(ColorScheme::dark);
    AnalysedEditor editor(context, invoicePdf(), 30000);
    // Moves from the product selection to the form. Its attachment thumbnails are drawn off the
    // interface thread, hence the wait.
    editor.sheet.view.controller().editManually();
    waitForThumbnails(editor.sheet.view);
    return context.grab(editor.sheet.view, QSize(kSheet.width(), 1100));
}

KESTROVA_SCENE(editor_selection_from_photo)
{
    context.setScheme(ColorScheme::light);
    // The photo is given 60 seconds, twice the limit of the PDF scenes.
    AnalysedEditor editor(context, invoicePhoto(), 60000);
    return context.grab(editor.sheet.view, kSheet);
}

} // namespace kestrova::screenshots

namespace kestrova::screenshots {

// Layouts whose products used to come back cut or mispriced: part-number blocks with their
// prices on the next line, a VAT column with the quantity right before the price, coded
// articles named on the row of their prices.
KESTROVA_SCENE(editor_selection_part_numbers)
{
    context.setScheme(ColorScheme::light);
    // Each product's reference and name line is followed by a line of its numbers. The amounts
    // agree: 599,17 + 807,50 + 90,83 = 1 497,50 before tax, plus 299,50 tax gives 1 797,00, and
    // 719 + 969 + 109 = 1 797.
    const QByteArray pdf =
        documentPdf(QString::fromUtf8("Apple Store Opéra"), "Facture n° 80412233 Date : 14/03/2025\n"
                                                            "Référence Désignation\n"
                                                            "Qté P.U. HT P.U. TTC Montant TTC\n"
                                                            "MUW33NF/A iPad Air 11 M2 Wi-Fi 128 Go Gris\n"
                                                            "1 599,17 719,00 719,00\n"
                                                            "MTP03ZD/A iPhone 15 128 Go Noir\n"
                                                            "1 807,50 969,00 969,00\n"
                                                            "MXC13FN/A Magic Keyboard AZERTY\n"
                                                            "1 90,83 109,00 109,00\n"
                                                            "Total HT 1 497,50\n"
                                                            "TVA 20 % 299,50\n"
                                                            "Total TTC 1 797,00");
    AnalysedEditor editor(context, pdf, 30000);
    return context.grab(editor.sheet.view, kSheet);
}

KESTROVA_SCENE(editor_selection_vat_column)
{
    context.setScheme(ColorScheme::light);
    // Each row ends with the VAT rate, the quantity 1 and the amount, so "1 799,99" can read as
    // one amount written with a thousands space. The subtotal shows the items: 799,99 + 279,00 +
    // 18,90 = 1 097,89.
    const QByteArray pdf = documentPdf(QStringLiteral("Fnac Paris Ternes"),
                                       "Facture n° 5521907 du 14/03/2025\n"
                                       "Désignation TVA Qté Montant (TTC)\n"
                                       "Ordinateur portable ASUS Vivobook 15 Windows 11 20 % 1 799,99\n"
                                       "Écouteurs Apple AirPods Pro 2 20 % 1 279,00\n"
                                       "Livre « Courir mieux » 5,5 % 1 18,90\n"
                                       "Sous-total 1 097,89\n"
                                       "Net à payer 1 097,89");
    AnalysedEditor editor(context, pdf, 30000);
    return context.grab(editor.sheet.view, kSheet);
}

KESTROVA_SCENE(editor_selection_coded_articles)
{
    context.setScheme(ColorScheme::dark);
    // Each article's code and brand sit on lines above the row holding its name and prices: 374,99
    // + 540,83 = 915,82 before tax, plus 183,16 tax gives 1 098,98.
    const QByteArray pdf = documentPdf(QStringLiteral("Ubaldi Marseille"),
                                       "Facture 5452105 Date de facture : 14/03/2025\n"
                                       "Article Qté Prix net Montant HT\n"
                                       "2370-8903\n"
                                       "GARMIN\n"
                                       "Montre Garmin Forerunner 265 1 374,99 374,99\n"
                                       "2410-6379\n"
                                       "BOSCH\n"
                                       "Lave-linge Bosch Série 6 WGG244Z0FR 9 kg 1 540,83 540,83\n"
                                       "Total HT 915,82\n"
                                       "Montant TVA 183,16\n"
                                       "Total TTC 1 098,98");
    AnalysedEditor editor(context, pdf, 30000);
    return context.grab(editor.sheet.view, kSheet);
}

} // namespace kestrova::screenshots
