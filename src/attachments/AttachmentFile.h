#pragma once

#include "platform/UrlOpener.h"
#include "platform/files/PrivateTempFolder.h"
#include "platform/files/UserFileSaver.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <optional>

class QWidget;

namespace kestrova {

class DefaultAppOpener;
class SavePanel;

// A stored attachment (receipt or product photo) as the bytes the user gave, never converted:
// what it is, how it is previewed, opened elsewhere and exported.
class AttachmentFile {
public:
    explicit AttachmentFile(QByteArray bytes);

    const QByteArray &bytes() const { return m_bytes; }
    bool isPDF() const;

    // Null when the bytes are no readable image. Both decode outside bytes and take time:
    // call them off the interface thread.
    QImage image() const;
    // First page of a PDF, else the bytes as an image, small; null means the placeholder is shown.
    QImage thumbnailImage() const;

    QString proposedExportName() const;
    QStringList exportNameFilters() const;

    // Writes a PDF to a new file in tempDir, readable by the user alone, and hands it to the
    // default application; `opened` hears whether one took it (see DefaultAppOpener). Returns the
    // file written; nothing for an image or a failed write.
    std::optional<QString> openInPreview(DefaultAppOpener &opener,
                                         const QString &tempDir = PrivateTempFolder::application().path(),
                                         QObject *context = nullptr, UrlOpener::Done opened = {}) const;
    // Asks where with the save panel, then writes the bytes there through `saver`; `done` hears
    // how the write ended, a refusal saying why in French, for the window to show. False when the
    // panel was cancelled: nothing is written and `done` never runs.
    bool exportFile(SavePanel &panel, QWidget *parent, UserFileSaver &saver, UserFileSaver::Done done) const;

    static constexpr int thumbnailPoints = 160;

private:
    QImage firstPdfPage() const;

    QByteArray m_bytes;
};

} // namespace kestrova
