// The manual sheet while searching, with a manual found and with nothing found, in both schemes.
// The finder's sources are a local server, so nothing leaves the machine.
#include "Scene.h"

#include "attachments/PDFPreviewView.h"
#include "attachments/PdfPagesView.h"
#include "detail/ManualSheetController.h"
#include "detail/ManualSheetView.h"
#include "platform/UrlOpener.h"
#include "platform/files/PrivateTempFolder.h"
#include "platform/files/SavePanel.h"
#include "platform/manuals/IcecatService.h"
#include "support/LocalHttpServer.h"
#include "support/ReceiptSamples.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>

namespace kestrova::screenshots {

namespace {

using test::HttpResponse;
using test::LocalHttpServer;

// An opener whose openUrl does nothing and never calls Done, so no scene opens a browser.
class NoBrowser final : public UrlOpener {
public:
    void openUrl(const QUrl &, QObject *, Done) override {}
};

// A save panel that always returns no destination.
class NoSavePanel final : public SavePanel {
public:
    std::optional<QString> chooseDestination(QWidget *, const QString &, const QStringList &) override
    {
        return std::nullopt;
    }
};

// Paints the single page of the sample manual: a coloured header band 120 px tall with a title and
// subtitle, six contents lines, and a shaded box holding a wrapped note at y 380.
void drawManual(QPainter &painter)
{
    painter.fillRect(QRect(0, 0, 595, 120), QColor(0, 61, 122));
    QFont font = painter.font();
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(48, 70, QStringLiteral("Lave-linge WAN28"));
    font.setPixelSize(14);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(48, 98, QString::fromUtf8("Notice d’utilisation et d’installation"));
    painter.setPen(Qt::black);
    const QStringList lines = {QString::fromUtf8("1  Consignes de sécurité"),
                               QString::fromUtf8("2  Description de l’appareil"),
                               QString::fromUtf8("3  Avant la première utilisation"),
                               QString::fromUtf8("4  Programmes"),
                               QString::fromUtf8("5  Nettoyage et entretien"),
                               QString::fromUtf8("6  Que faire en cas de panne ?")};
    // The baselines run 180, 208, …, 320 for the six lines, which stays above the box at 380.
    int y = 180;
    for (const QString &line : lines) {
        painter.drawText(48, y, line);
        y += 28;
    }
    painter.fillRect(QRect(48, 380, 499, 220), QColor(232, 236, 242));
    painter.drawText(QRect(64, 396, 467, 190), Qt::TextWordWrap,
                     QString::fromUtf8("Lisez attentivement cette notice avant d’utiliser l’appareil et "
                                       "conservez-la pour une consultation ultérieure."));
}

QByteArray manualPdf()
{
    // Builds a one-page A4 PDF; the page-index argument is ignored because every call draws the
    // same page.
    return samples::pdfFromPainter(QPageSize(QPageSize::A4), 1,
                                   [](QPainter &painter, int) { drawManual(painter); });
}

// The stage of the manual search a scene captures. Each value picks which routes the local server
// gets and which condition ends the wait below.
enum class Outcome { searching, found, notFound, failed };

QImage manualSheet(const SceneContext &context, ColorScheme scheme, Outcome outcome, bool focusTour = false)
{
    context.setScheme(scheme);
    LocalHttpServer server;
    // Searching stalls the catalogue request, so the sheet stays in its searching state.
    if (outcome == Outcome::searching) {
        server.route(QStringLiteral("/api"), HttpResponse::stalled());
    } else if (outcome == Outcome::found || outcome == Outcome::failed) {
        server.route(QStringLiteral("/api"),
                     HttpResponse::ok(QStringLiteral(R"({"StatusCode":200,"data":{"MultimediaObjects":[)"
                                                     R"({"ContentType":"application/pdf","URL":"%1"}]}})")
                                          .arg(server.url(QStringLiteral("/manual.pdf")).toString())
                                          .toUtf8()));
        // Found serves the drawn PDF. Failed stalls it, leaving the download to the 300 ms
        // downloadTimeout set below; the scene then waits for the error state.
        server.route(QStringLiteral("/manual.pdf"), outcome == Outcome::found
                                                        ? HttpResponse::ok(manualPdf(), "application/pdf")
                                                        : HttpResponse::stalled());
    }
    ManualFinderSettings settings;
    // All three endpoints point at the local server.
    settings.catalogueEndpoint = server.url(QStringLiteral("/api"));
    settings.duckDuckGoEndpoint = server.url(QStringLiteral("/html/"));
    settings.googleEndpoint = server.url(QStringLiteral("/search"));
    settings.downloadTimeout = std::chrono::milliseconds(300);
    IcecatService service(settings);
    NoSavePanel panel;
    NoBrowser browser;
    // The temporary directory is removed when the function returns. It is declared before the
    // view, so it is destroyed after the view.
    QTemporaryDir base;
    PrivateTempFolder temporary(base.path());
    // sampleWarranties builds new records on every call, so renaming this one changes no other
    // scene.
    WarrantyPtr warranty = context.sampleWarranties().first();
    warranty->setName(QStringLiteral("Lave-linge Série 6"));
    warranty->setBrand(QStringLiteral("Bosch"));
    warranty->setProductReference(QStringLiteral("WAN28"));
    // The view keeps its dependencies by reference. Being declared last, it is destroyed first,
    // before the server, service and folders it uses.
    ManualSheetView view(warranty, service, panel, browser, temporary);
    const QSize size(560, 720);
    // The first grab shows the sheet and settles its layout; its image is discarded.
    context.grab(view, size);
    QElapsedTimer waited;
    waited.start();
    // Searching is done once the server has received any request. Found is done once a preview
    // exists. notFound and failed are done once the controller's state reaches that kind.
    const auto done = [&] {
        switch (outcome) {
        case Outcome::searching:
            return !server.requests().isEmpty();
        case Outcome::found:
            return view.preview() != nullptr;
        case Outcome::notFound:
            return view.controller().state().kind == ManualState::Kind::notFound;
        case Outcome::failed:
            return view.controller().state().kind == ManualState::Kind::error;
        }
        // Reached only for a value outside the four enumerators.
        return true;
    };
    // The first wait stops at 5000 ms even if the condition never holds.
    while (!done() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The viewer draws its pages on another thread.
    const auto drawn = [&] {
        // True at once for any outcome but found, or when no preview exists. Otherwise it waits
        // until the preview stops checking and its pages are drawn.
        return outcome != Outcome::found || !view.preview() ||
               (!view.preview()->isChecking() && view.preview()->pagesView()->isDrawn());
    };
    // This uses the same timer as the first loop, so 10,000 ms caps both waits together. For
    // example, if the first wait took 5000 ms, this one gets at most 5000 more.
    while (!drawn() && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return focusTour ? context.focusTour(view, size) : context.grab(view, size);
}

} // namespace

// The two focus tours differ in outcome as well as scheme: light shows a found manual, dark shows
// none found.
KESTROVA_SCENE(manual_focus_light)
{
    return manualSheet(context, ColorScheme::light, Outcome::found, true);
}

KESTROVA_SCENE(manual_focus_dark)
{
    return manualSheet(context, ColorScheme::dark, Outcome::notFound, true);
}

KESTROVA_SCENE(manual_searching_light)
{
    return manualSheet(context, ColorScheme::light, Outcome::searching);
}

KESTROVA_SCENE(manual_searching_dark)
{
    return manualSheet(context, ColorScheme::dark, Outcome::searching);
}

KESTROVA_SCENE(manual_found_light)
{
    return manualSheet(context, ColorScheme::light, Outcome::found);
}

KESTROVA_SCENE(manual_found_dark)
{
    return manualSheet(context, ColorScheme::dark, Outcome::found);
}

KESTROVA_SCENE(manual_not_found_light)
{
    return manualSheet(context, ColorScheme::light, Outcome::notFound);
}

KESTROVA_SCENE(manual_error_light)
{
    return manualSheet(context, ColorScheme::light, Outcome::failed);
}

KESTROVA_SCENE(manual_not_found_dark)
{
    return manualSheet(context, ColorScheme::dark, Outcome::notFound);
}

} // namespace kestrova::screenshots
