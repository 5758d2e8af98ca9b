// The warranty editor: scan step idle, under a drag and analysing; the form new and edited;
// the products of a real invoice PDF read by the receipt engine.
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

namespace kestrova::screenshots {

namespace {

const QSize kSheet(560, 720);

// Keeps nothing: the scenes never save.
struct NoStore final : WarrantySink {
    Result<> insert(const QList<WarrantyDraft> &) override { return {}; }
    Result<> update(const QUuid &, const WarrantyDraft &) override { return {}; }
};

// An analysis that is still running when the picture is taken.
struct UnfinishedAnalysis final : DocumentAnalysis {
    void extractPDFText(const QByteArray &, QObject *, std::function<void(DocumentText)>) override {}
    void recognizeImage(const QByteArray &, QObject *, std::function<void(DocumentText)>) override {}
    void parse(const QString &, QObject *, std::function<void(ParsedWarrantyInfo)>) override {}
};

Result<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{file.errorString()};
    return file.readAll();
}

struct EditorSheet {
    EditorSheet(const SceneContext &context, DocumentAnalysis &analysis,
                std::optional<EditedWarranty> edited = {})
        : view({{analysis, store, readFile, context.clock},
                systemDesktopFiles(),
                [] { return std::make_unique<FakeCameraBackend>(); }},
               std::move(edited))
    {
    }
    NoStore store;
    AddWarrantyView view;
};

// A shop's invoice of three products, as it prints or e-mails it.
void drawInvoice(QPainter &painter)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(40, 60, QStringLiteral("Boulanger Lyon Part-Dieu"));
    font.setPixelSize(11);
    font.setBold(false);
    painter.setFont(font);
    const QStringList lines = {
        QString::fromUtf8("Facture n° F-2025-04182"),
        QStringLiteral("Date : 14/03/2025"),
        QString::fromUtf8("Désignation Qté Prix TTC"),
        QString::fromUtf8("1 Téléviseur Samsung QE55Q80C 899,00 €"),
        QString::fromUtf8("1 Barre de son Sony HT-S400 249,00 €"),
        QString::fromUtf8("1 Casque Bose QuietComfort 45 279,99 €"),
        QString::fromUtf8("Total TTC 1427,99 €"),
        QStringLiteral("Garantie 2 ans"),
    };
    int y = 100;
    for (const QString &line : lines) {
        painter.drawText(40, y, line);
        y += 22;
    }
}

QByteArray invoicePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    drawInvoice(painter);
    painter.end();
    return bytes;
}

// The same invoice photographed: a JPEG of its upper part at three pixels per point.
QByteArray invoicePhoto()
{
    QImage image(QSize(595, 320) * 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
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
    sheet.view.resize(kSheet);
    sheet.view.show();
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
    QCoreApplication::sendEvent(zone, &enter);
    return context.grab(sheet.view, kSheet);
}

KESTROVA_SCENE(editor_scan_analysing)
{
    context.setScheme(ColorScheme::light);
    UnfinishedAnalysis analysis;
    EditorSheet sheet(context, analysis);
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
    warranty->setPrice(1299);
    warranty->setWarrantyMonths(40);
    warranty->setReceiptImageData(invoicePdf());
    warranty->setProductImageData(invoicePhoto());
    EditorSheet sheet(context, analysis, RepositoryWarrantySink::valuesOf(*warranty));
    waitForThumbnails(sheet.view);
    return context.grab(sheet.view, QSize(kSheet.width(), 1200));
}

// An editor on the real engines that has finished analysing one dropped document.
struct AnalysedEditor {
    AnalysedEditor(const SceneContext &context, const QByteArray &document, int timeoutMs)
        : parser(context.clock)
        , reader(DocumentTextReader::standardEngines())
        , analysis(reader, parser)
        , sheet(context, analysis)
    {
        sheet.view.resize(kSheet);
        sheet.view.show();
        sheet.view.controller().handleDrop({{QString(), document}});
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
    AnalysedEditor editor(context, invoicePdf(), 30000);
    return context.focusTour(editor.sheet.view, kSheet);
}

KESTROVA_SCENE(editor_product_selection)
{
    context.setScheme(ColorScheme::light);
    AnalysedEditor editor(context, invoicePdf(), 30000);
    return context.grab(editor.sheet.view, kSheet);
}

KESTROVA_SCENE(editor_form_from_selection)
{
    context.setScheme(ColorScheme::dark);
    AnalysedEditor editor(context, invoicePdf(), 30000);
    editor.sheet.view.controller().editManually();
    waitForThumbnails(editor.sheet.view);
    return context.grab(editor.sheet.view, QSize(kSheet.width(), 1100));
}

KESTROVA_SCENE(editor_selection_from_photo)
{
    context.setScheme(ColorScheme::light);
    AnalysedEditor editor(context, invoicePhoto(), 60000);
    return context.grab(editor.sheet.view, kSheet);
}

} // namespace kestrova::screenshots
