/*
 * Builds the six sample warranties the scenes share from a fixed table. Each purchase is dated at
 * 14:30 in the fixed clock's time zone, and each record is created against that clock. The list is
 * sorted newest purchase first. Every call creates new records, so a scene can change its own
 * without affecting others.
 */
#include "Scene.h"

namespace kestrova::screenshots {

namespace {

struct Sample {
    const char *name;
    WarrantyCategory category;
    QDate purchase;
    int months;
    // An empty string means no store.
    const char *store;
    // 0.0 gives the free product.
    double price;
    const char *brand; // nullptr: no brand
};

// Against the fixed clock (15 June 2025): active, expiring soon, expired, with and without
// brand and store, a long name and a free product.
const Sample kSamples[] = {
    {"iPhone 15 Pro", WarrantyCategory::phone, {2024, 9, 20}, 24, "Fnac", 1229.0, "Apple"},
    {"Casque WH-1000XM5", WarrantyCategory::audio, {2025, 1, 5}, 24, "Boulanger", 379.99, nullptr},
    {"Tondeuse robot", WarrantyCategory::home, {2024, 6, 30}, 12, "", 0.0, nullptr},
    {"Lave-linge WW90T", WarrantyCategory::appliance, {2023, 7, 1}, 24, "Darty", 649.0, "Samsung"},
    {"MacBook Air M2", WarrantyCategory::computer, {2022, 3, 10}, 24, "", 1299.0, "Apple"},
    {"Téléviseur OLED 55 pouces avec barre de son et support mural",
     WarrantyCategory::tv,
     {2021, 11, 28},
     36,
     "Amazon",
     1499.0,
     "LG"},
};

} // namespace

WarrantyList SceneContext::sampleWarranties() const
{
    WarrantyList list;
    const QTimeZone zone = clock.timeZone();
    for (const auto &s : kSamples) {
        // Stays nullopt when the row's brand is null.
        std::optional<QString> brand;
        if (s.brand)
            brand = QString::fromUtf8(s.brand);
        list.append(Warranty::create({.name = QString::fromUtf8(s.name),
                                      .category = s.category,
                                      .purchaseDate = QDateTime(s.purchase, QTime(14, 30), zone),
                                      .warrantyMonths = s.months,
                                      .store = QString::fromUtf8(s.store),
                                      .price = s.price,
                                      .brand = brand},
                                     clock));
    }
    // Descending by purchase date: for example, 2025-01-05 comes first, then 2024-09-20,
    // 2024-06-30, 2023-07-01, 2022-03-10 and 2021-11-28.
    std::stable_sort(list.begin(), list.end(), [](const WarrantyPtr &a, const WarrantyPtr &b) {
        return a->purchaseDate() > b->purchaseDate();
    });
    return list;
}

} // namespace kestrova::screenshots
