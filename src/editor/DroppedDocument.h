#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QMimeData;

namespace kestrova {

// One item of a drop on the editor: a local file to read, or bytes carried by the drag.
struct DroppedDocument {
    QString localPath;
    QByteArray data;

    // Local files first, in drag order; without files, the PDF representation is preferred
    // to an image one, so an item offering both is read as a PDF.
    static QList<DroppedDocument> fromMimeData(const QMimeData &mime);
    // Whether the drop zone should light up for this drag.
    static bool isAcceptable(const QMimeData &mime);
};

} // namespace kestrova
