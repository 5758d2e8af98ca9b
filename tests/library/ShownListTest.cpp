/*
 * Checks that ShownList, which works out the shown warranties off the calling thread and emits
 * them through shownChanged, gives the same records, order and counts as the view model's own
 * synchronous pass. Records are written compactly as "name" or "name@store", turned into
 * warranties by records() and back into strings by names(). The OffThread fixture waits until a
 * pass is current and has emitted, then takes the last emission. Further cases check sorting by
 * name, a change arriving while a pass is held back by a ReadGate, edits made in place to shared
 * records, and counts under a search and a category.
 */
#include "library/ShownList.h"
#include "LibraryFixtures.h"

#include "support/ReadGate.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

using SortOption = WarrantyViewModel::SortOption;

QStringList names(const WarrantyList &warranties)
{
    QStringList out;
    for (const WarrantyPtr &w : warranties)
        out << w->name() + (w->store().isEmpty() ? QString() : QLatin1Char('@') + w->store());
    return out;
}

// Records in the store's order, each "name" or "name@store".
WarrantyList records(const char *list)
{
    WarrantyList warranties;
    for (const QString &entry : QString::fromUtf8(list).split(QLatin1Char(','))) {
        const QStringList parts = entry.split(QLatin1Char('@'));
        // parts.value(1) gives an empty store when the entry has no '@'; every record gets 30 days
        // and the "other" category, so expiry ties.
        warranties.append(test::warrantyWithDays(parts[0], 30, WarrantyCategory::other, parts.value(1)));
    }
    return warranties;
}

// Every pass on the worker, as for a large library.
class OffThread : public ::testing::Test {
protected:
    WarrantyList shownListAfter(const std::function<void()> &change)
    {
        QSignalSpy spy(&list, &ShownList::shownChanged);
        change();
        // Both conditions are needed: isCurrent alone could be true before anything was emitted.
        // qWaitFor uses Qt's default 5 s timeout here.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list.isCurrent() && !spy.isEmpty(); }));
        // On a timeout nothing was emitted, so an empty list comes back and the caller's
        // comparison fails instead of crashing on spy.last().
        return spy.isEmpty() ? WarrantyList()
                             : spy.last().first().value<WarrantyViewModel::Shown>().warranties;
    }
    QStringList shownAfter(const std::function<void()> &change) { return names(shownListAfter(change)); }

    test::FrenchLocale french;
    WarrantyViewModel viewModel{test::clock()};
    ShownList list{viewModel, test::clock(), 0};
};

struct NameCase {
    const char *label;
    const char *stored;
    bool ascending;
    const char *expected;
};

class NameOrder : public OffThread, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameOrder, IsTheWindowsOwnOrder)
{
    const WarrantyList stored = records(GetParam().stored);
    viewModel.setSortOption(SortOption::name);
    viewModel.setSortAscending(GetParam().ascending);
    const QStringList shown = shownAfter([&] { list.setWarranties(stored); });
    EXPECT_EQ(shown.join(QLatin1Char(',')), QString::fromUtf8(GetParam().expected));
    // The worker's order must match the view model's synchronous filteredWarranties over the same
    // records.
    EXPECT_EQ(shown, names(viewModel.filteredWarranties(stored)));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameOrder,
    ::testing::Values(NameCase{"Accents", "étui,Etagère,été,eta,Évier", true, "eta,Etagère,été,étui,Évier"},
                      NameCase{"Case", "Zeste,apple,Apple,banane,APPLE", true,
                               "apple,Apple,APPLE,banane,Zeste"},
                      NameCase{"TiesKeepTheStoresOrder", "Four@Darty,Aspirateur,Four@Fnac,Four@Boulanger",
                               true, "Aspirateur,Four@Darty,Four@Fnac,Four@Boulanger"},
                      NameCase{"TiesReversedWhenDescending", "Four@Darty,Aspirateur,Four@Fnac,Four@Boulanger",
                               false, "Four@Boulanger,Four@Fnac,Four@Darty,Aspirateur"}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(OffThread, ARecordsChangeWhileTheListIsWorkedOutIsShownAndTheStaleListNever)
{
    test::ReadGate gate;
    // The gate's pool holds back each pass until release(), so the records and the sort can change
    // while one is pending.
    ShownList held(viewModel, test::clock(), 0, gate.pool());
    QSignalSpy spy(&held, &ShownList::shownChanged);
    viewModel.setSortOption(SortOption::name);
    held.setWarranties(records("Bouilloire,Aspirateur"));
    // The pass over the first records starts, and waits for its thread.
    QCoreApplication::processEvents();
    ASSERT_TRUE(spy.isEmpty());
    held.setWarranties(records("Bouilloire,Aspirateur,Cafetière"));
    viewModel.setSortAscending(false);
    held.refresh();
    gate.release();

    ASSERT_TRUE(QTest::qWaitFor([&] { return held.isCurrent(); }));
    // Exactly one emission: the pass over two records in ascending order is never shown; only the
    // three records, descending, are.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(names(spy.first().first().value<WarrantyViewModel::Shown>().warranties),
              (QStringList{QStringLiteral("Cafetière"), QStringLiteral("Bouilloire"),
                           QStringLiteral("Aspirateur")}));
}

// A change of the records after a first pass: the next pass shows it, whatever the rows the
// first one was worked out from.
struct ChangeCase {
    const char *label;
    SortOption sort;
    std::optional<WarrantyCategory> category;
    std::function<void(WarrantyList &)> change;
    const char *expected;
};

class AfterAChange : public OffThread, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(AfterAChange, IsShownAtTheNextPass)
{
    // The first pass's rows point at these same shared records, which the change then edits in
    // place.
    WarrantyList stored = records("Aspirateur,Bouilloire,Cafetière,Dessiccateur");
    viewModel.setSortOption(GetParam().sort);
    viewModel.setSelectedCategory(GetParam().category);
    // A first pass, whose result is discarded, so the second has a previous result to go stale
    // against.
    shownAfter([&] { list.setWarranties(stored); });
    const WarrantyList shown = shownListAfter([&] {
        GetParam().change(stored);
        list.setWarranties(stored);
    });
    EXPECT_EQ(names(shown).join(QLatin1Char(',')), QString::fromUtf8(GetParam().expected));
    // The records themselves, not copies that read alike.
    EXPECT_EQ(shown, viewModel.filteredWarranties(stored));
}

INSTANTIATE_TEST_SUITE_P(
    Records, AfterAChange,
    ::testing::Values(
        ChangeCase{"Renamed", SortOption::name, std::nullopt,
                   [](WarrantyList &w) { w[0]->setName(QStringLiteral("Zeste")); },
                   "Bouilloire,Cafetière,Dessiccateur,Zeste"},
        ChangeCase{"StoreEdited", SortOption::name, std::nullopt,
                   [](WarrantyList &w) { w[2]->setStore(QStringLiteral("Fnac")); },
                   "Aspirateur,Bouilloire,Cafetière@Fnac,Dessiccateur"},
        ChangeCase{"LengthenedExpiresLast", SortOption::expiryDate, std::nullopt,
                   [](WarrantyList &w) { w[1]->setWarrantyMonths(w[1]->warrantyMonths() + 24); },
                   "Aspirateur,Cafetière,Dessiccateur,Bouilloire"},
        ChangeCase{"BoughtEarlierExpiresFirst", SortOption::expiryDate, std::nullopt,
                   [](WarrantyList &w) { w[3]->setPurchaseDate(w[3]->purchaseDate().addYears(-3)); },
                   "Dessiccateur,Aspirateur,Bouilloire,Cafetière"},
        ChangeCase{"Recategorised", SortOption::name, WarrantyCategory::tv,
                   [](WarrantyList &w) { w[1]->setCategory(WarrantyCategory::tv); }, "Bouilloire"},
        ChangeCase{"Repriced", SortOption::price, std::nullopt, [](WarrantyList &w) { w[3]->setPrice(900); },
                   "Dessiccateur,Aspirateur,Bouilloire,Cafetière"},
        ChangeCase{"Deleted", SortOption::name, std::nullopt, [](WarrantyList &w) { w.removeAt(1); },
                   "Aspirateur,Cafetière,Dessiccateur"},
        ChangeCase{"Added", SortOption::name, std::nullopt,
                   [](WarrantyList &w) { w.insert(2, test::warrantyWithDays(QStringLiteral("Bac"), 30)); },
                   "Aspirateur,Bac,Bouilloire,Cafetière,Dessiccateur"},
        ChangeCase{"MovedAndRenamed", SortOption::name, std::nullopt,
                   [](WarrantyList &w) {
                       // After the move index 3 holds the record that was Aspirateur, so the
                       // rename reaches it.
                       w.move(0, 3);
                       w[3]->setName(QStringLiteral("Évier"));
                   },
                   "Bouilloire,Cafetière,Dessiccateur,Évier"},
        ChangeCase{"AssignedAnothersFields", SortOption::name, std::nullopt,
                   [](WarrantyList &w) { *w[0] = *std::make_shared<Warranty>(*w[3]); },
                   "Bouilloire,Cafetière,Dessiccateur,Dessiccateur"},
        ChangeCase{"ReplacedByACopy", SortOption::name, std::nullopt,
                   [](WarrantyList &w) { w[2] = std::make_shared<Warranty>(*w[2]); },
                   "Aspirateur,Bouilloire,Cafetière,Dessiccateur"}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(OffThread, FiltersAndSearchAreWorkedOutWithTheLibrarysCounts)
{
    // Télé is tv at 100 days, Four an appliance 5 days expired at Darty, Frigo an appliance at 10
    // days.
    const WarrantyList stored{
        test::warrantyWithDays(QStringLiteral("Télé"), 100, WarrantyCategory::tv),
        test::warrantyWithDays(QStringLiteral("Four"), -5, WarrantyCategory::appliance,
                               QStringLiteral("Darty")),
        test::warrantyWithDays(QStringLiteral("Frigo"), 10, WarrantyCategory::appliance)};
    viewModel.setSearchText(QStringLiteral("F"));
    viewModel.setSelectedCategory(WarrantyCategory::appliance);
    // Made before shownAfter's own spy, so it records the same emission and keeps it for the
    // counts.
    QSignalSpy spy(&list, &ShownList::shownChanged);
    EXPECT_EQ(shownAfter([&] { list.setWarranties(stored); }),
              (QStringList{QStringLiteral("Four@Darty"), QStringLiteral("Frigo")}));
    const auto shown = spy.last().first().value<WarrantyViewModel::Shown>();
    EXPECT_EQ(shown.counts, viewModel.shown(stored, Moment::of(test::clock())).counts);
    // The counts cover all three records even though the search and the category show only two.
    EXPECT_EQ(shown.counts.statuses.total, 3);
}

} // namespace
} // namespace kestrova
