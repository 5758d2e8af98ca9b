/*
 * Runs one certificate drawing at a time on the short-task pool and keeps its outcome: generatePDF
 * snapshots the content, apply stores either the document or an error, and changed fires at both
 * ends. savePDF only works once a document exists.
 */
#include "detail/CertificateGeneration.h"

#include "platform/BackgroundWork.h"
#include "platform/files/SavePanel.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace kestrova {

CertificateGeneration::CertificateGeneration(ContentSource source, Generator generator, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_generator(std::move(generator))
{
}

void CertificateGeneration::generatePDF()
{
    // Once a document exists no new drawing starts; after a failure a new one may.
    if (m_generating || m_pdfData)
        return;
    m_generating = true;
    m_errorMessage.reset();
    emit changed();
    // The worker gets copies only: the content and the generator outlive this object if the
    // sheet closes first.
    auto *watcher = new QFutureWatcher<std::optional<QByteArray>>(this);
    // The watcher is a child of this object, so destroying this object takes the watcher and this
    // callback with it.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        apply(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(
        shortTaskPool(), [content = m_source(), generator = m_generator] { return generator(content); }));
}

void CertificateGeneration::apply(std::optional<QByteArray> result)
{
    m_generating = false;
    if (result)
        m_pdfData = std::move(result);
    else
        m_errorMessage = QStringLiteral("Impossible de générer le PDF.");
    emit changed();
}

bool CertificateGeneration::savePDF(SavePanel &panel, QWidget *parent, const QString &productName,
                                    UserFileSaver &saver, UserFileSaver::Done done) const
{
    if (!m_pdfData)
        return false;
    const auto destination =
        panel.chooseDestination(parent, certificateFileName(productName), {QStringLiteral("PDF (*.pdf)")});
    if (!destination)
        return false;
    saver.save(*destination, *m_pdfData, std::move(done));
    return true;
}

} // namespace kestrova
