// The warranty detail sheet in both schemes, and the certificate page as drawn.
#include "Scene.h"

#include "core/WarrantyRepository.h"
#include "core/WarrantyViewModel.h"
#include "detail/CertificateContent.h"
#include "detail/ExportPDFView.h"
#include "detail/PDFExportService.h"
#include "detail/VendreShareView.h"
#include "detail/WarrantyDetailController.h"
#include "detail/WarrantyDetailView.h"
#include "platform/WarrantyStore.h"
#include "platform/files/ClipboardShareService.h"
#include "platform/files/DesktopFiles.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>

namespace kestrova::screenshots {

namespace {

// A warranty with every optional part: brand, reference, notes and a product photo.
WarrantyPtr fullWarranty(const SceneContext &context)
{
    WarrantyPtr warranty = context.sampleWarranties().first();
    warranty->setBrand(warranty->brand().value_or(QStringLiteral("Samsung")));
    warranty->setProductReference(QStringLiteral("QE55Q80C"));
    warranty->setNotes(QString::fromUtf8("Extension de garantie souscrite en magasin.\nFacture rangée dans le classeur."));
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(QColor(70, 110, 160));
    QPainter painter(&photo);
    painter.fillRect(QRect(40, 40, 240, 150), QColor(20, 20, 28));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    warranty->setProductImageData(png);
    return warranty;
}

struct DetailSheet {
    explicit DetailSheet(const SceneContext &context)
        : repository(WarrantyStore::openInMemory().store), viewModel(context.clock), warranty(fullWarranty(context))
    {
        repository.insert(warranty);
        repository.save();
    }

    WarrantyRepository repository;
    WarrantyViewModel viewModel;
    WarrantyPtr warranty;
};

QImage detail(const SceneContext &context, ColorScheme scheme)
{
    context.setScheme(scheme);
    DetailSheet sheet(context);
    const auto noSheet = [](const WarrantyPtr &, QWidget *parent) { return new QDialog(parent); };
    WarrantyDetailView view(sheet.warranty, sheet.repository, sheet.viewModel,
                            {DesktopFiles::system(), ClipboardShareService::instance(), noSheet, noSheet, noSheet},
                            context.clock);
    return context.grab(view, QSize(560, 1120));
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
    WarrantyDetailController controller(sheet.warranty, sheet.repository, sheet.viewModel, context.clock);
    VendreShareView view(controller.vendreText(), sheet.warranty->name(), ClipboardShareService::instance());
    return context.grab(view, QSize(480, 520));
}

KESTROVA_SCENE(detail_certificate_sheet_light)
{
    context.setScheme(ColorScheme::light);
    DetailSheet sheet(context);
    ExportPDFView view(sheet.warranty, DesktopFiles::system(), ClipboardShareService::instance(), context.clock);
    return context.grab(view, QSize(500, 680));
}

KESTROVA_SCENE(detail_certificate_pdf)
{
    DetailSheet sheet(context);
    const auto bytes = PDFExportService().generateCertificatePDF(
        CertificateContent::of(*sheet.warranty, Moment::of(context.clock)));
    if (!bytes)
        return QImage();
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    // Twice the page's points, as a person would view it.
    return document.render(0, QSize(1190, 1684));
}

} // namespace kestrova::screenshots
