#include "detail/ManualSheetController.h"

#include "detail/SearchFailureText.h"

#include "platform/files/PrivateTempFolder.h"
#include "platform/files/SafeFileName.h"
#include "platform/files/SavePanel.h"
#include "platform/files/UserFileWriter.h"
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
    if (m_started)
        return;
    m_started = true;
    m_terms = ManualSearchTerms::of(m_warranty->name(), m_warranty->brand(), m_warranty->productReference());
    m_lookup = new QObject(this);
    ManualSearch *search = m_service.findManualURL(m_terms, m_lookup);
    connect(search, &ManualSearch::statusChanged, this,
            [this](const QString &text) { setState(ManualState::loading(text)); });
    connect(search, &ManualSearch::finished, this, [this, search](const std::optional<QUrl> &url) {
        search->deleteLater();
        searchFinished(url, search->nothingAnswered());
    });
    search->start();
}

void ManualSheetController::stopLoading()
{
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
    HttpFetch *download = m_service.fetchData(*url, m_lookup);
    connect(download, &HttpFetch::finished, this, [this, download](const HttpResult &result) {
        download->deleteLater();
        downloadFinished(result);
    });
    download->start();
}

void ManualSheetController::downloadFinished(const HttpResult &result)
{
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
    return bytes.startsWith("%PDF");
}

void ManualSheetController::setState(ManualState state)
{
    m_state = std::move(state);
    emit stateChanged();
}

QUrl ManualSheetController::webSearchURL() const
{
    return IcecatService::withQuery(m_service.settings().webSearchPage,
                                    {{QStringLiteral("q"), m_terms.webSearchText()}});
}

QString ManualSheetController::manualFileName() const
{
    return QStringLiteral("notice-") + safeFileName(m_warranty->name()) + QStringLiteral(".pdf");
}

Result<> ManualSheetController::saveManualPDF(SavePanel &panel, QWidget *parent) const
{
    if (m_state.kind != ManualState::Kind::found)
        return {};
    // The copy beside the save panel is a convenience: without it the save is not offered.
    const QString folder = m_temporary.path();
    if (folder.isEmpty() || !writePrivateFile(QDir(folder).filePath(manualFileName()), m_state.pdfData))
        return {};
    const auto destination =
        panel.chooseDestination(parent, manualFileName(), {QStringLiteral("PDF (*.pdf)")});
    if (!destination)
        return {};
    return UserFileWriter::write(*destination, m_state.pdfData);
}

} // namespace kestrova
