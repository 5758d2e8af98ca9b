/*
 * Drives the manual sheet. loadManual starts one search, and each progress text becomes a loading
 * state. A found address is downloaded and kept only if the bytes carry the PDF signature. Every
 * change goes through setState, which emits stateChanged. The search and the download are both
 * children of m_lookup, so stopLoading abandons whichever is in flight. Saving a found manual
 * first writes a copy to the private temporary folder, then asks the save panel for a destination,
 * then hands the bytes to the saver.
 */
#include "detail/ManualSheetController.h"

#include "detail/SearchFailureText.h"

#include "platform/files/PrivateTempFolder.h"
#include "platform/files/SafeFileName.h"
#include "platform/files/SavePanel.h"
#include "platform/manuals/IcecatService.h"
#include "platform/manuals/ManualSearch.h"

#include <QDir>

namespace kestrova {

ManualSheetController::ManualSheetController(WarrantyPtr warranty, IcecatService &service,
                                             PrivateTempFolder &temporary, QObject *parent)
    : QObject(parent)
    , m_warranty(std::move(warranty))
    , m_service(service)
    , m_temporary(temporary)
    , m_terms(ManualSearchTerms::of(m_warranty->name(), m_warranty->brand(), m_warranty->productReference()))
{
}

void ManualSheetController::loadManual()
{
    // Runs at most once per controller; later calls, even after stopLoading, do nothing.
    if (m_started)
        return;
    m_started = true;
    // The terms are rebuilt here so that warranty edits made after construction are searched.
    m_terms = ManualSearchTerms::of(m_warranty->name(), m_warranty->brand(), m_warranty->productReference());
    m_lookup = new QObject(this);
    ManualSearch *search = m_service.findManualURL(m_terms, m_lookup);
    connect(search, &ManualSearch::statusChanged, this,
            [this](const QString &text) { setState(ManualState::loading(text)); });
    connect(search, &ManualSearch::finished, this, [this, search](const std::optional<QUrl> &url) {
        // Deferred deletion, because this runs inside the search's own signal; the search is still
        // readable in the next line.
        search->deleteLater();
        searchFinished(url, search->nothingAnswered());
    });
    search->start();
}

void ManualSheetController::stopLoading()
{
    // Deleting the parent destroys the search or download under it, so no finished handler runs
    // afterwards.
    delete m_lookup;
}

void ManualSheetController::searchFinished(const std::optional<QUrl> &url, bool nothingAnswered)
{
    if (!url) {
        // A search that reached no service found nothing because it could not look.
        setState(nothingAnswered ? ManualState::error(SearchFailureText::noConnection())
                                 : ManualState::notFound());
        return;
    }
    setState(ManualState::loading(QString::fromUtf8("Téléchargement de la notice…")));
    // Parented to m_lookup like the search, so stopLoading also cancels the download.
    HttpFetch *download = m_service.fetchData(*url, m_lookup);
    connect(download, &HttpFetch::finished, this, [this, download](const HttpResult &result) {
        download->deleteLater();
        downloadFinished(result);
    });
    download->start();
}

void ManualSheetController::downloadFinished(const HttpResult &result)
{
    // A failed fetch shows the fixed message with the fetch's own description on the next line.
    if (!result)
        setState(ManualState::error(QStringLiteral("Impossible de charger la notice.\n") +
                                    result.error().description));
    else if (isPDF(result->body))
        setState(ManualState::found(result->body));
    else
        setState(ManualState::notFound());
}

bool ManualSheetController::isPDF(const QByteArray &bytes)
{
    // Checks only the four-byte "%PDF" signature at the start; the rest of the file is not
    // validated.
    return bytes.startsWith("%PDF");
}

void ManualSheetController::setState(ManualState state)
{
    m_state = std::move(state);
    emit stateChanged();
}

QUrl ManualSheetController::webSearchURL() const
{
    // The whole search text travels in the single q parameter of the configured web search page.
    return IcecatService::withQuery(m_service.settings().webSearchPage,
                                    {{QStringLiteral("q"), m_terms.webSearchText()}});
}

QString ManualSheetController::manualFileName() const
{
    return QStringLiteral("notice-") + safeFileName(m_warranty->name()) + QStringLiteral(".pdf");
}

bool ManualSheetController::saveManualPDF(SavePanel &panel, QWidget *parent, UserFileSaver &saver,
                                          UserFileSaver::Done done) const
{
    // Returns false without starting anything unless a manual was found; true only means the save
    // has begun.
    if (m_state.kind != ManualState::Kind::found)
        return false;
    const QString folder = m_temporary.path();
    const QString name = manualFileName();
    // Copied into the lambdas so the work does not depend on m_state, which a later setState may
    // replace.
    const QByteArray bytes = m_state.pdfData;
    // The copy beside the save panel is a convenience: without it the save is not offered. Both
    // answers come to the saver, a child of the sheet, so `parent` is still there for the panel.
    saver.run([folder, name, bytes] { return keepCopy(folder, name, bytes); },
              [&panel, parent, &saver, name, bytes, done = std::move(done)](const Result<> &kept) {
                  // A failed copy reaches done directly and the panel is never shown.
                  if (!kept)
                      return done(kept);
                  const auto destination =
                      panel.chooseDestination(parent, name, {QStringLiteral("PDF (*.pdf)")});
                  // A cancelled panel reports an empty success, not an error.
                  if (!destination)
                      return done({});
                  saver.save(*destination, bytes, done);
              });
    return true;
}

Result<> ManualSheetController::keepCopy(const QString &folder, const QString &name, const QByteArray &bytes)
{
    // With no private folder path, the save is refused instead of writing elsewhere.
    if (folder.isEmpty())
        return copyRefused(QStringLiteral("no private folder"));
    const QString path = QDir(folder).filePath(name);
    // The write error's description and the full path go into the technical details.
    if (const Result<> written = writePrivateFile(path, bytes); !written)
        return copyRefused(written.error().description + QStringLiteral(", ") + path);
    return {};
}

Failure ManualSheetController::copyRefused(const QString &details)
{
    return Failure{QString::fromUtf8("La notice n'a pas pu être préparée pour l'enregistrement : le dossier "
                                     "temporaire de Kestrova n'accepte pas de fichier. Rien n'a été "
                                     "enregistré.\n\nDétails techniques :\n") +
                   details};
}

} // namespace kestrova
