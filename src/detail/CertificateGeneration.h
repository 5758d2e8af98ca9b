#pragma once

#include "detail/CertificateContent.h"
#include "platform/files/UserFileSaver.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace kestrova {

class SavePanel;

// The state of one certificate sheet: the drawing runs, on copies only, on the application's
// short-task threads, and its result is applied on the interface thread. Destroying this object
// while a drawing runs drops the result: it never reaches a closed sheet.
class CertificateGeneration : public QObject {
    Q_OBJECT

public:
    using Generator = std::function<std::optional<QByteArray>(const CertificateContent &)>;
    // Takes a fresh reading of the warranty each time a drawing starts.
    using ContentSource = std::function<CertificateContent()>;

    CertificateGeneration(ContentSource source, Generator generator, QObject *parent = nullptr);

    bool isGenerating() const { return m_generating; }
    const std::optional<QByteArray> &pdfData() const { return m_pdfData; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }

    // Ignored while a drawing runs or once a document is there.
    void generatePDF();

    // Offers the save panel with the certificate's file name and writes the document there
    // through `saver`; `done` hears how the write ended, a refusal saying why in French. False
    // when there is no document or the panel was cancelled: then `done` never runs.
    bool savePDF(SavePanel &panel, QWidget *parent, const QString &productName, UserFileSaver &saver,
                 UserFileSaver::Done done) const;

signals:
    void changed();

private:
    void apply(std::optional<QByteArray> result);

    ContentSource m_source;
    Generator m_generator;
    bool m_generating = false;
    std::optional<QByteArray> m_pdfData;
    std::optional<QString> m_errorMessage;
};

} // namespace kestrova
