// The statistics sheet with twelve varied warranties and with an empty store.
#include "Scene.h"

#include "library/StatisticsView.h"

#include <QScrollArea>

namespace kestrova::screenshots {

namespace {

// One row of the statistics table. It has no store or brand, so these records are created without
// them.
struct Purchase {
    const char *name;
    WarrantyCategory category;
    QDate date;
    int months;
    double price;
};

// Against 15 June 2025: every status, seven categories, purchases spread over more than
// twelve months, two in one month, a free one and a very long name.
const Purchase kPurchases[] = {
    {"Galaxy S24", WarrantyCategory::phone, {2025, 5, 2}, 24, 899.0},
    {"Aspirateur balai V15", WarrantyCategory::appliance, {2025, 3, 18}, 24, 649.0},
    {"iPhone 13", WarrantyCategory::phone, {2023, 6, 20}, 24, 909.0},
    {"Enceinte Sonos Era 100", WarrantyCategory::audio, {2025, 1, 9}, 24, 279.0},
    {"Téléviseur OLED 65 pouces avec barre de son Dolby Atmos et support mural orientable",
     WarrantyCategory::tv,
     {2024, 11, 29},
     36,
     2199.0},
    {"Montre Forerunner 265", WarrantyCategory::watch, {2023, 7, 1}, 24, 449.0},
    {"MacBook Pro 14", WarrantyCategory::computer, {2024, 2, 14}, 12, 2399.0},
    {"Perceuse sans fil", WarrantyCategory::home, {2024, 2, 3}, 24, 0.0},
    {"Lave-vaisselle SMV4", WarrantyCategory::appliance, {2022, 9, 12}, 24, 529.0},
    {"Casque moto modulaire avec intercom Bluetooth et visière solaire intégrée",
     WarrantyCategory::car,
     {2024, 7, 5},
     12,
     189.9},
    {"Écouteurs Pixel Buds", WarrantyCategory::audio, {2023, 4, 27}, 24, 219.0},
    {"Vélo cargo", WarrantyCategory::custom, {2023, 12, 1}, 60, 3490.0},
};

// Builds twelve records at 11:00 in the clock's zone and sorts them newest first: Galaxy S24
// (2025-05-02) comes first and Lave-vaisselle SMV4 (2022-09-12) last.
WarrantyList twelveWarranties(const SceneContext &context)
{
    WarrantyList list;
    const QTimeZone zone = context.clock.timeZone();
    for (const auto &p : kPurchases) {
        list.append(Warranty::create({.name = QString::fromUtf8(p.name),
                                      .category = p.category,
                                      .purchaseDate = QDateTime(p.date, QTime(11, 0), zone),
                                      .warrantyMonths = p.months,
                                      .price = p.price},
                                     context.clock));
    }
    // The stable sort keeps table order for any equal dates.
    std::stable_sort(list.begin(), list.end(), [](const WarrantyPtr &a, const WarrantyPtr &b) {
        return a->purchaseDate() > b->purchaseDate();
    });
    return list;
}

// The whole sheet, scrolled content laid out at full height so every section shows.
QImage statistics(const SceneContext &context, ColorScheme scheme, const WarrantyList &warranties,
                  bool focusTour = false)
{
    context.setScheme(scheme);
    StatisticsView sheet(warranties, context.clock);
    // findChild's result and its widget are dereferenced without a check, so the sheet must
    // contain a scroll area with content. Adding 72 to the content's preferred height gives the
    // capture height.
    const int height = sheet.findChild<QScrollArea *>()->widget()->sizeHint().height() + 72;
    // The height never drops below 700. For example, content of 900 gives 972 and a 640x972
    // capture, while content of 500 gives 572, which is raised to 700.
    const QSize size(640, std::max(700, height));
    return focusTour ? context.focusTour(sheet, size) : context.grab(sheet, size);
}

} // namespace

KESTROVA_SCENE(statistics_focus_light)
{
    return statistics(context, ColorScheme::light, twelveWarranties(context), true);
}

KESTROVA_SCENE(statistics_focus_dark)
{
    return statistics(context, ColorScheme::dark, twelveWarranties(context), true);
}

KESTROVA_SCENE(statistics_light)
{
    return statistics(context, ColorScheme::light, twelveWarranties(context));
}

KESTROVA_SCENE(statistics_dark)
{
    return statistics(context, ColorScheme::dark, twelveWarranties(context));
}

KESTROVA_SCENE(statistics_empty_light)
{
    // With an empty list, the capture height still comes from the empty sheet's content, raised to
    // at least 700.
    return statistics(context, ColorScheme::light, {});
}

KESTROVA_SCENE(statistics_empty_dark)
{
    return statistics(context, ColorScheme::dark, {});
}

// The sheet at its smallest size, as it first opens.
KESTROVA_SCENE(statistics_minimum_light)
{
    context.setScheme(ColorScheme::light);
    // This scene uses a fixed 600x700 instead of the content height, so sections below that height
    // stay scrolled out of view.
    StatisticsView sheet(twelveWarranties(context), context.clock);
    return context.grab(sheet, QSize(600, 700));
}

} // namespace kestrova::screenshots
