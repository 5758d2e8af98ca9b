#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"
#include "detail/WarrantyDetailContent.h"

#include <QObject>

namespace kestrova {

class WarrantyRepository;
class WarrantyViewModel;

// What the detail sheet decides: its texts for the current moment, the resale text and the
// deletion. The sheet only presents.
class WarrantyDetailController : public QObject {
    Q_OBJECT

public:
    WarrantyDetailController(WarrantyPtr warranty, WarrantyRepository &repository,
                             WarrantyViewModel &viewModel, const Clock &clock, QObject *parent = nullptr);

    // Where the record's attachment bytes are: read from the store away from the interface
    // thread when the sheet opens.
    enum class Attachments { none, loading, loaded, unreadable };

    const WarrantyPtr &warranty() const { return m_warranty; }
    Attachments attachments() const { return m_attachments; }
    // What the photos section says when the bytes could not be read.
    static QString unreadableAttachmentsText();
    const Clock &clock() const { return m_clock; }
    WarrantyDetailContent content() const;
    QString vendreText() const;

    // Removes the warranty and saves at once, clears the window's selection and asks the sheet to
    // close. When the store refuses, the warranty, the selection and the sheet stay, and
    // deleteFailed() says why.
    void deleteWarranty();

signals:
    // A saved change may have touched the shown record.
    void warrantyChanged();
    void attachmentsChanged();
    void dismissRequested();
    void deleteFailed(const QString &message);

private:
    void loadAttachments();

    WarrantyPtr m_warranty;
    WarrantyRepository &m_repository;
    WarrantyViewModel &m_viewModel;
    const Clock &m_clock;
    Attachments m_attachments = Attachments::none;
};

} // namespace kestrova
