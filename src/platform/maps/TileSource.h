#pragma once

#include "platform/maps/TileKey.h"

#include <QImage>
#include <QObject>

namespace kestrova {

// Gives the images of map tiles. Each request ends in tileReady or tileFailed, later, on the
// thread that asked.
class TileSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void requestTile(const TileKey &key) = 0;

signals:
    void tileReady(const kestrova::TileKey &key, const QImage &image);
    void tileFailed(const kestrova::TileKey &key);
};

} // namespace kestrova
