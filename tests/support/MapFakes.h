#pragma once

#include "platform/maps/PlaceSearch.h"
#include "platform/maps/PositionSource.h"
#include "platform/maps/TileSource.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace kestrova::test {

// Answers with a fixed position, or none, once control returns to the event loop; or never.
class FakePositionSource final : public PositionSource {
public:
    enum class Answer { position, none, never };

    explicit FakePositionSource(Answer answer = Answer::position, GeoCoordinate position = {45.764, 4.8357})
        : m_answer(answer)
        , m_position(position)
    {
    }

    void requestPosition(QObject *context, Callback done) override
    {
        ++requests;
        if (m_answer == Answer::never)
            return;
        const std::optional<GeoCoordinate> answer =
            m_answer == Answer::position ? std::optional<GeoCoordinate>(m_position) : std::nullopt;
        QTimer::singleShot(0, context, [done, answer] { done(answer); });
    }

    int requests = 0;

private:
    Answer m_answer;
    GeoCoordinate m_position;
};

// Records each search and answers with the places it was given, or a failure.
class FakePlaceSearch final : public PlaceSearch {
public:
    void search(const PlaceSearchRequest &request, QObject *context, Callback done) override
    {
        requests.append(request);
        QTimer::singleShot(0, context, [done, answer = answer] { done(answer); });
    }

    PlaceSearchResult answer = MapPlaceList();
    QList<PlaceSearchRequest> requests;
};

// Tiles of one colour, a little later, as a server would send them.
class SolidTileSource final : public TileSource {
public:
    explicit SolidTileSource(QColor color = QColor(200, 220, 200))
        : m_color(color)
    {
    }

    void requestTile(const TileKey &key) override
    {
        requested.append(key);
        QTimer::singleShot(0, this, [this, key] {
            QImage tile(256, 256, QImage::Format_RGB32);
            tile.fill(m_color);
            emit tileReady(key, tile);
        });
    }

    QList<TileKey> requested;

private:
    QColor m_color;
};

// Twelve places round Lyon; the third has no name, the fifth a town but no street.
inline MapPlaceList twelveShops()
{
    MapPlaceList places;
    for (int i = 0; i < 12; ++i) {
        MapPlace place{QStringLiteral("Atelier %1").arg(i + 1),
                       {45.74 + 0.004 * (i % 4), 4.81 + 0.012 * (i / 4)},
                       QStringLiteral("%1 Rue Mercière").arg(i + 1),
                       QStringLiteral("Lyon")};
        if (i == 2)
            place.name.reset();
        if (i == 4)
            place.thoroughfare.reset();
        places.append(place);
    }
    return places;
}

} // namespace kestrova::test
