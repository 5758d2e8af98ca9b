#pragma once

#include "core/Warranty.h"
#include "detail/ManualState.h"
#include "platform/Result.h"
#include "platform/files/UserFileSaver.h"
#include "platform/http/HttpFetch.h"
#include "platform/manuals/ManualSearchTerms.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

class QWidget;

namespace kestrova {

class IcecatService;
class ManualSearch;
class PrivateTempFolder;
class SavePanel;

// The manual sheet's job: search the manual's address, download it, keep it when it is a PDF,
// and save it where the user says. Each sheet starts from scratch; destroying the controller
// abandons what is in flight.
class ManualSheetController : public QObject {
    Q_OBJECT

public:
    // The manual's temporary copy goes into `temporary`.
    ManualSheetController(WarrantyPtr warranty, IcecatService &service, PrivateTempFolder &temporary,
                          QObject *parent = nullptr);

    const ManualState &state() const { return m_state; }

    // Runs once; later calls do nothing.
    void loadManual();
    // Drops the search or download under way, as when the sheet closes; the state stays as it is.
    void stopLoading();

    // The browser's web search for the manual.
    QUrl webSearchURL() const;
    // "notice-" + the product name, made safe as a file name, + ".pdf".
    QString manualFileName() const;
    // Keeps a temporary copy, offers the save panel and writes the found PDF there, each write
    // through `saver`. `done` hears how it ended: a copy that could not be kept (the panel is then
    // not offered) or a chosen file that could not be written says why in French; a cancelled
    // panel is no failure. False without a manual: then `done` never runs.
    bool saveManualPDF(SavePanel &panel, QWidget *parent, UserFileSaver &saver,
                       UserFileSaver::Done done) const;

    // A manual counts as a PDF when its first four bytes are "%PDF"; four bytes suffice.
    static bool isPDF(const QByteArray &bytes);

signals:
    void stateChanged();

private:
    void setState(ManualState state);
    void searchFinished(const std::optional<QUrl> &url, bool nothingAnswered);
    void downloadFinished(const HttpResult &result);
    // The private copy beside the save panel, written where the saves run.
    static Result<> keepCopy(const QString &folder, const QString &name, const QByteArray &bytes);
    static Failure copyRefused(const QString &details);

    WarrantyPtr m_warranty;
    IcecatService &m_service;
    PrivateTempFolder &m_temporary;
    ManualSearchTerms m_terms;
    ManualState m_state = ManualState::loading(QString::fromUtf8("Recherche de la notice…"));
    bool m_started = false;
    // The search's and the download's requests live as long as this.
    QPointer<QObject> m_lookup;
};

} // namespace kestrova
