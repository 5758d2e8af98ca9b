// The repair-shop finder while it searches, with twelve shops on a drawn map, and with none.
#include "Scene.h"

#include "detail/RepairSheetView.h"
#include "platform/UrlOpener.h"
#include "platform/maps/PlaceSearch.h"
#include "platform/maps/PositionSource.h"
#include "platform/maps/TileSource.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

namespace kestrova::screenshots {

namespace {

// A position source that either answers with one fixed coordinate or never calls back. With false,
// the sheet never gets a position, which the searching scenes use.
class FixedPosition final : public PositionSource {
public:
    explicit FixedPosition(bool answers)
        : m_answers(answers)
    {
    }

    void requestPosition(QObject *context, Callback done) override
    {
        // The zero-delay single shot delivers the answer from the event loop, not inside the
        // request. Qt drops it if context is destroyed first.
        if (m_answers)
            QTimer::singleShot(0, context, [done] { done(GeoCoordinate{45.7602, 4.8357}); });
    }

private:
    bool m_answers;
};

// A place search that ignores the request and answers with the stored list.
class FixedSearch final : public PlaceSearch {
public:
    explicit FixedSearch(MapPlaceList places)
        : m_places(std::move(places))
    {
    }

    void search(const PlaceSearchRequest &, QObject *context, Callback done) override
    {
        // The lambda captures its own copy of the list, so the answer stays valid however late the
        // timer fires.
        QTimer::singleShot(0, context, [done, places = m_places] { done(places); });
    }

private:
    MapPlaceList m_places;
};

// Tiles drawn here: streets, blocks, a park and a river, the same for the same square.
class DrawnTiles final : public TileSource {
public:
    // The tile is emitted later through a zero-delay timer on this source, so it arrives after the
    // request returns. No signal is sent if the source is destroyed first.
    void requestTile(const TileKey &key) override
    {
        QTimer::singleShot(0, this, [this, key] { emit tileReady(key, draw(key)); });
    }

private:
    static QImage draw(const TileKey &key)
    {
        QImage tile(256, 256, QImage::Format_RGB32);
        tile.fill(QColor(242, 239, 233));
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::Antialiasing);
        // The generator is seeded from zoom, x and y only, so the same key always draws the same
        // tile, across runs as well.
        QRandomGenerator random(quint32(key.zoom * 7919 + key.x * 104729 + key.y * 1299709));
        // The park block appears when bounded(5) returns 0, about one tile in five.
        if (random.bounded(5) == 0)
            painter.fillRect(QRect(random.bounded(120), random.bounded(120), 90, 70), QColor(200, 230, 190));
        // Six roads: even i gives vertical roads and odd i gives horizontal ones.
        for (int i = 0; i < 6; ++i) {
            const bool vertical = i % 2 == 0;
            const int at = random.bounded(256);
            // About one road in three is 7 px wide; the rest are 4 px.
            const int width = random.bounded(3) == 0 ? 7 : 4;
            // Each road is drawn twice: first a casing 2 px wider in a darker colour, then the
            // fill. Wide roads get a coloured fill and narrow ones get white.
            painter.setPen(QPen(QColor(205, 200, 192), width + 2));
            // bounded(-30, 30) shifts the far end by -30 to 29 px, so roads slant slightly.
            const QLine line = vertical ? QLine(at, 0, at + random.bounded(-30, 30), 256)
                                        : QLine(0, at, 256, at + random.bounded(-30, 30));
            painter.drawLine(line);
            painter.setPen(QPen(width > 4 ? QColor(252, 214, 164) : Qt::white, width));
            painter.drawLine(line);
        }
        // A river band is drawn on tiles whose x is a multiple of 3, always at the same place
        // within the tile.
        if (key.x % 3 == 0) {
            painter.setPen(QPen(QColor(170, 211, 223), 16));
            painter.drawLine(QPointF(40, 0), QPointF(70, 256));
        }
        return tile;
    }
};

class NoBrowser final : public UrlOpener {
public:
    void openUrl(const QUrl &, QObject *, Done) override {}
};

// Builds one place. A null name, street or town becomes nullopt, so places can lack any of those
// fields.
MapPlace shop(const char *name, double latitude, double longitude, const char *street, const char *town)
{
    const auto optional = [](const char *text) {
        return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
    };
    return {optional(name), {latitude, longitude}, optional(street), optional(town)};
}

MapPlaceList twelveShops()
{
    // The list mixes complete and incomplete entries: one without a name, two without a street and
    // one without a town.
    return {shop("Atelier du Mobile", 45.7609, 4.8371, "12 Rue Mercière", "Lyon"),
            shop("SOS Smartphone", 45.7585, 4.8322, "4 Place Bellecour", "Lyon"),
            shop(nullptr, 45.7641, 4.8412, "27 Rue de la République", "Lyon"),
            shop("Répar'Tout", 45.7551, 4.8431, "8 Cours Gambetta", "Lyon"),
            shop("Le Labo du Téléphone", 45.7672, 4.8301, nullptr, "Lyon"),
            shop("Phone Clinic Croix-Rousse", 45.7741, 4.8318, "3 Grande Rue de la Croix-Rousse", "Lyon"),
            shop("Électro Service Guillotière", 45.7532, 4.8468, "51 Grande Rue de la Guillotière", "Lyon"),
            shop("Allo Réparation", 45.7498, 4.8274, "20 Cours de Verdun", "Lyon"),
            shop("Mobile Express", 45.7703, 4.8502, "9 Boulevard des Belges", "Lyon"),
            shop("Point Service Mobiles", 45.7625, 4.8565, "112 Cours Lafayette", "Lyon"),
            shop("TechniCo", 45.7455, 4.8389, nullptr, nullptr),
            shop("Clinique de l'Écran", 45.7769, 4.8447, "2 Quai Lassagne", "Lyon")};
}

// Returns the first sample in the phone category, or the first sample if there is none.
WarrantyPtr phone(const SceneContext &context)
{
    for (const WarrantyPtr &warranty : context.sampleWarranties())
        if (warranty->category() == WarrantyCategory::phone)
            return warranty;
    return context.sampleWarranties().first();
}

// With position false, the sheet never gets a position. With position true and an empty list, the
// search answers with no places.
QImage repairSheet(const SceneContext &context, ColorScheme scheme, bool position, MapPlaceList places,
                   bool focusTour = false)
{
    context.setScheme(scheme);
    FixedPosition located(position);
    FixedSearch search(std::move(places));
    NoBrowser browser;
    // The tile factory creates a new DrawnTiles on each call; the other services are passed by
    // reference and outlive the view.
    RepairSheetView view(phone(context),
                         {located, search, [] { return std::make_unique<DrawnTiles>(); }, browser,
                          MapsLinks(QUrl(QStringLiteral("https://maps.example.org")))});
    // This first grab lays out the sheet so the map can paint before the capture; its image is
    // discarded.
    context.grab(view, QSize(560, 700));
    // Tiles arrive after the map's first paint.
    return focusTour ? context.focusTour(view, QSize(560, 700)) : context.grab(view, QSize(560, 700));
}

} // namespace

KESTROVA_SCENE(repair_focus_light)
{
    return repairSheet(context, ColorScheme::light, true, twelveShops(), true);
}

KESTROVA_SCENE(repair_focus_dark)
{
    return repairSheet(context, ColorScheme::dark, true, twelveShops(), true);
}

KESTROVA_SCENE(repair_searching_light)
{
    return repairSheet(context, ColorScheme::light, false, {});
}

KESTROVA_SCENE(repair_searching_dark)
{
    return repairSheet(context, ColorScheme::dark, false, {});
}

KESTROVA_SCENE(repair_results_light)
{
    return repairSheet(context, ColorScheme::light, true, twelveShops());
}

KESTROVA_SCENE(repair_results_dark)
{
    return repairSheet(context, ColorScheme::dark, true, twelveShops());
}

KESTROVA_SCENE(repair_none_light)
{
    return repairSheet(context, ColorScheme::light, true, {});
}

KESTROVA_SCENE(repair_none_dark)
{
    return repairSheet(context, ColorScheme::dark, true, {});
}

} // namespace kestrova::screenshots
