/*
 * Exercises WarrantyViewModel's filtering, searching, sorting, status counts and health percentage
 * over plain WarrantyList values, plus its change signals and raw-text conversions. Most cases use
 * a fixture whose model reads a fixed clock at noon on 1 June 2024. Records come from
 * withDaysRemaining, so each sits a known whole number of days from that moment. Results are
 * compared as comma-joined names, which checks both membership and order. The model receives the
 * list on each call, and the tests expect changed records or settings to count on the next call.
 */
#include "core/WarrantyViewModel.h"

#include "core/TestClocks.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace kestrova;
using namespace kestrova::test;

using FilterOption = WarrantyViewModel::FilterOption;
using SortOption = WarrantyViewModel::SortOption;

namespace {

// Noon Paris time; both the fixture clock and every relative record use this moment, so day counts
// stay the same on every run.
const QDateTime kNow = parisTime(2024, 6, 1, 12);

// A warranty that, at kNow, has exactly `days` days remaining and was bought `ageMinutes`
// (under 30) earlier than a warranty of the same days with age 0.
WarrantyPtr withDaysRemaining(int days, const QString &name = {}, int ageMinutes = 0)
{
    auto w = std::make_shared<Warranty>();
    w->setWarrantyMonths(0);
    // With a zero-month period, expiry equals purchase. For days 30 the record expires at 12:30 on
    // 1 July, 30 days and half an hour ahead; for days -1 it expires at 11:30 on 31 May. The half
    // hour, reduced by at most 29 minutes of age, keeps each count away from a whole-day boundary.
    const int halfHour = days >= 0 ? 1800 : -1800;
    w->setPurchaseDate(kNow.addDays(days).addSecs(halfHour - ageMinutes * 60));
    w->setName(name);
    return w;
}

// The clock must be declared before the model, because members are built in declaration order and
// the model receives the clock in its constructor.
class ViewModel : public ::testing::Test {
protected:
    FixedClock clock{kNow, paris()};
    WarrantyViewModel model{clock};

    QStringList names(const WarrantyList &list) const
    {
        QStringList out;
        for (const auto &w : list)
            out << w->name();
        return out;
    }
    QStringList shown(const WarrantyList &list) const { return names(model.filteredWarranties(list)); }
};

} // namespace

// With no records, all four counts are 0 and the health percentage is 0 rather than a division by
// zero.
TEST_F(ViewModel, EmptyListGivesNothingToShowAndZeroHealth)
{
    EXPECT_TRUE(model.filteredWarranties({}).isEmpty());
    EXPECT_EQ(model.statusCounts({}), (WarrantyViewModel::StatusCounts{0, 0, 0, 0}));
    EXPECT_EQ(model.healthPercentage({}), 0);
}

struct FilterCase {
    const char *label;
    FilterOption filter;
    const char *expected;
};
class StatusFilter : public ViewModel, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(StatusFilter, KeepsTheWarrantiesOfItsStatus)
{
    // Days -1, 0, 30 and 31 straddle the status bounds. The expected results put 0 through 30
    // under expiring soon, anything above under active and negatives under expired.
    const WarrantyList list{withDaysRemaining(-1, "minus1"), withDaysRemaining(0, "zero"),
                            withDaysRemaining(30, "thirty"), withDaysRemaining(31, "thirtyone")};
    // Sorting by expiry fixes the order, so the joined names can be compared exactly.
    model.setSortOption(SortOption::expiryDate);
    model.setSelectedFilter(GetParam().filter);
    EXPECT_EQ(shown(list).join(','), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Filters, StatusFilter,
    ::testing::Values(FilterCase{"All", FilterOption::all, "minus1,zero,thirty,thirtyone"},
                      FilterCase{"Active", FilterOption::active, "thirtyone"},
                      FilterCase{"ExpiringSoon", FilterOption::expiringSoon, "zero,thirty"},
                      FilterCase{"Expired", FilterOption::expired, "minus1"}),
    [](const auto &info) { return std::string(info.param.label); });

// Record c keeps the default category, so only a and b are shown, whatever their custom names.
TEST_F(ViewModel, CustomCategoryKeepsEveryCustomWarranty)
{
    auto a = withDaysRemaining(100, "a");
    auto b = withDaysRemaining(100, "b");
    auto c = withDaysRemaining(100, "c");
    a->setCategory(WarrantyCategory::custom);
    a->setCustomCategoryName(QStringLiteral("Vélos"));
    b->setCategory(WarrantyCategory::custom);
    b->setCustomCategoryName(QStringLiteral("Outils"));
    model.setSelectedCategory(WarrantyCategory::custom);
    EXPECT_EQ(shown({a, b, c}).join(','), QStringLiteral("a,b"));
}

struct SearchCase {
    const char *label;
    const char *search;
    const char *expected;
};
class Search : public ViewModel, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(Search, MatchesNameOrStore)
{
    // Ages of 0, 1 and 2 minutes give the three records distinct purchase moments while each stays
    // 100 days from expiry.
    auto phone = withDaysRemaining(100, QString::fromUtf8("Téléphone"), 0);
    phone->setStore(QStringLiteral("Fnac"));
    phone->setBrand(QStringLiteral("Samsung"));
    auto tv = withDaysRemaining(100, QStringLiteral("Téléviseur OLED"), 1);
    tv->setStore(QStringLiteral("Boulanger"));
    auto kettle = withDaysRemaining(100, QStringLiteral("Bouilloire"), 2);
    kettle->setStore(QStringLiteral("Darty"));
    model.setSearchText(QString::fromUtf8(GetParam().search));
    EXPECT_EQ(shown({phone, tv, kettle}).join(','), QString::fromUtf8(GetParam().expected));
}

// Matching looks only in the name and the store and ignores case. It treats precomposed and
// decomposed accents as equal but does not strip accents. A lone blank is matched as written, so
// it finds only the name that contains a space.
INSTANTIATE_TEST_SUITE_P(Texts, Search,
                         ::testing::Values(SearchCase{"Empty", "", "Téléphone,Téléviseur OLED,Bouilloire"},
                                           SearchCase{"OneBlank", " ", "Téléviseur OLED"},
                                           SearchCase{"StoreInAnotherCase", "fNAC", "Téléphone"},
                                           SearchCase{"UpperCaseAccent", "TÉLÉ", "Téléphone,Téléviseur OLED"},
                                           SearchCase{"WithoutAccents", "Telephone", ""},
                                           SearchCase{"DecomposedAccent", "te\xcc\x81le\xcc\x81phone",
                                                      "Téléphone"},
                                           SearchCase{"BrandIsNotSearched", "Samsung", ""},
                                           SearchCase{"StoreOrName", "bou", "Téléviseur OLED,Bouilloire"}),
                         [](const auto &info) { return std::string(info.param.label); });

// Normalisation applies to the stored name as well as to the search text.
TEST_F(ViewModel, DecomposedNameIsFoundByPrecomposedSearch)
{
    auto w = withDaysRemaining(100, QString::fromUtf8("Cafe\xcc\x81tie\xcc\x80re"));
    model.setSearchText(QString::fromUtf8("cafétière"));
    EXPECT_EQ(model.filteredWarranties({w}).size(), 1);
}

struct HealthCase {
    int running;
    int total;
    int percentage;
};
class Health : public ViewModel, public ::testing::WithParamInterface<HealthCase> {};

// Records with 0 days count as running and those with -1 do not. The expected values match
// dividing first in double and then scaling: 29/50 is 0.58, which times 100 comes out just under
// 58 and truncates to 57; likewise 57/100 gives 56.
TEST_P(Health, TruncatesAfterTheDivision)
{
    WarrantyList list;
    for (int i = 0; i < GetParam().total; ++i)
        list.append(withDaysRemaining(i < GetParam().running ? 0 : -1));
    EXPECT_EQ(model.healthPercentage(list), GetParam().percentage);
}

INSTANTIATE_TEST_SUITE_P(Shares, Health,
                         ::testing::Values(HealthCase{1, 3, 33}, HealthCase{2, 3, 66}, HealthCase{29, 50, 57},
                                           HealthCase{29, 100, 28}, HealthCase{57, 100, 56},
                                           HealthCase{58, 100, 57}, HealthCase{3, 3, 100},
                                           HealthCase{0, 5, 0}),
                         [](const auto &info) {
                             return std::to_string(info.param.running) + "of" +
                                    std::to_string(info.param.total);
                         });

TEST(ViewModelClock, OnePassReadsTheClockOnceSoCountsAddUp)
{
    // With a clock that moves an hour at every reading, a pass that read it per warranty would
    // put warranties expiring within the hour on both sides of the boundary.
    const TickingClock clock(kNow);
    WarrantyViewModel model(clock);
    WarrantyList list;
    for (int i = 0; i < 48; ++i) {
        auto w = std::make_shared<Warranty>();
        w->setWarrantyMonths(0);
        // Record i expired 24 hours and i minutes before kNow, so the 48 expiries are spread over
        // 47 minutes.
        w->setPurchaseDate(kNow.addSecs(-24 * 3600 - i * 60));
        list.append(w);
    }
    const auto counts = model.statusCounts(list);
    EXPECT_EQ(counts.active + counts.expiringSoon + counts.expired, counts.total);
    EXPECT_EQ(clock.readings(), 1);
    // filteredWarranties and healthPercentage each read the clock once more, bringing the total to
    // 3.
    model.filteredWarranties(list);
    model.healthPercentage(list);
    EXPECT_EQ(clock.readings(), 3);
}

// Each setter emits only on a real change. The initial filter and empty category emit nothing, and
// setting the same record twice emits once. The precomposed and decomposed accented search texts
// count as one value.
TEST_F(ViewModel, SettingAnEqualValueNotifiesNobody)
{
    QSignalSpy filter(&model, &WarrantyViewModel::selectedFilterChanged);
    QSignalSpy selected(&model, &WarrantyViewModel::selectedWarrantyChanged);
    QSignalSpy search(&model, &WarrantyViewModel::searchTextChanged);
    QSignalSpy category(&model, &WarrantyViewModel::selectedCategoryChanged);
    auto w = withDaysRemaining(3);

    model.setSelectedFilter(FilterOption::all);
    model.setSelectedCategory(std::nullopt);
    model.setSelectedWarranty(w);
    model.setSelectedWarranty(w);
    model.setSearchText(QString::fromUtf8("é"));
    model.setSearchText(QString::fromUtf8("e\xcc\x81"));
    model.setSelectedFilter(FilterOption::expired);

    EXPECT_EQ(filter.count(), 1);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(search.count(), 1);
    EXPECT_EQ(category.count(), 0);
    // A different object with the same id is a different record.
    auto twin = std::make_shared<Warranty>(*w);
    model.setSelectedWarranty(twin);
    EXPECT_EQ(selected.count(), 2);
}

struct RawCase {
    const char *raw;
    bool known;
};
class FilterRaw : public ::testing::TestWithParam<RawCase> {};
// Raw values match only their exact text: a lower-case first letter, a missing accent or an empty
// string each give no option.
TEST_P(FilterRaw, ComparesExactly)
{
    EXPECT_EQ(WarrantyViewModel::filterOptionFromRawValue(QString::fromUtf8(GetParam().raw)).has_value(),
              GetParam().known);
}
INSTANTIATE_TEST_SUITE_P(Raw, FilterRaw,
                         ::testing::Values(RawCase{"Tous", true}, RawCase{"Bientôt", true},
                                           RawCase{"Expirées", true}, RawCase{"bientôt", false},
                                           RawCase{"Bientot", false}, RawCase{"", false}));

// allSortOptions lists the four options in this order, and the reverse lookup is case-sensitive.
TEST(SortOptions, AreListedWithTheirFrenchLabels)
{
    QStringList labels;
    for (auto option : WarrantyViewModel::allSortOptions())
        labels << WarrantyViewModel::rawValue(option);
    EXPECT_EQ(labels.join('|'), QStringLiteral("Expiration|Date d'achat|Nom|Prix"));
    EXPECT_EQ(WarrantyViewModel::sortOptionFromRawValue(QStringLiteral("Date d'achat")),
              SortOption::purchaseDate);
    EXPECT_FALSE(WarrantyViewModel::sortOptionFromRawValue(QStringLiteral("nom")));
}

struct SortCase {
    const char *label;
    SortOption option;
    bool ascending;
    const char *expected;
};
class Sorting : public ViewModel, public ::testing::WithParamInterface<SortCase> {};

TEST_P(Sorting, OrdersStablyAndReversesForDescending)
{
    // Query order: newest purchase first. "same1..3" share their days remaining.
    auto far = withDaysRemaining(200, QStringLiteral("far"), 0);
    far->setPrice(10.0);
    auto same1 = withDaysRemaining(5, QStringLiteral("same1"), 1);
    same1->setPrice(999.0);
    auto same2 = withDaysRemaining(5, QStringLiteral("same2"), 2);
    auto same3 = withDaysRemaining(5, QStringLiteral("same3"), 3);
    same3->setPrice(10.0);
    auto old = withDaysRemaining(-3, QStringLiteral("éclair"), 4);
    old->setPrice(std::nan(""));
    model.setSortOption(GetParam().option);
    model.setSortAscending(GetParam().ascending);
    // Each descending case is the exact reverse of its ascending one, ties included, as the three
    // "same" records show.
    EXPECT_EQ(shown({far, same1, same2, same3, old}).join(','), QString::fromUtf8(GetParam().expected));
}

// Expiry sorts on days remaining: the "same" records differ by minutes, yet ascending keeps their
// query order. The accented name sorts before "far" rather than after "same3", so names are not
// ordered by raw code point.
INSTANTIATE_TEST_SUITE_P(
    Keys, Sorting,
    ::testing::Values(
        SortCase{"ExpiryAscending", SortOption::expiryDate, true, "éclair,same1,same2,same3,far"},
        SortCase{"ExpiryDescending", SortOption::expiryDate, false, "far,same3,same2,same1,éclair"},
        SortCase{"PurchaseAscending", SortOption::purchaseDate, true, "far,same1,same2,same3,éclair"},
        SortCase{"PurchaseDescending", SortOption::purchaseDate, false, "éclair,same3,same2,same1,far"},
        SortCase{"PriceAscending", SortOption::price, true, "same1,far,same3,same2,éclair"},
        SortCase{"PriceDescending", SortOption::price, false, "éclair,same2,same3,far,same1"},
        SortCase{"NameAscending", SortOption::name, true, "éclair,far,same1,same2,same3"},
        SortCase{"NameDescending", SortOption::name, false, "same3,same2,same1,far,éclair"}),
    [](const auto &info) { return std::string(info.param.label); });

// With equal purchase moments, ascending keeps the query order and descending reverses it, so
// descending is a reversal of the stable ascending order.
TEST_F(ViewModel, EqualPurchaseMomentsKeepTheQueryOrderAndReverseIt)
{
    auto a = withDaysRemaining(10, QStringLiteral("a"));
    auto b = withDaysRemaining(10, QStringLiteral("b"));
    b->setPurchaseDate(a->purchaseDate());
    model.setSortOption(SortOption::purchaseDate);
    EXPECT_EQ(shown({a, b}).join(','), QStringLiteral("a,b"));
    model.setSortAscending(false);
    EXPECT_EQ(shown({a, b}).join(','), QStringLiteral("b,a"));
}

// Sort keys and search matches follow the records' current values on each call. Renaming a moves
// it after b, and giving b the store afterwards makes the lower-case search find it.
TEST_F(ViewModel, RenamedOrRefiledRecordsAreSortedAndFoundByTheirNewValues)
{
    auto a = withDaysRemaining(10, QStringLiteral("Aspirateur"));
    auto b = withDaysRemaining(10, QStringLiteral("Bouilloire"));
    model.setSortOption(SortOption::name);
    EXPECT_EQ(shown({a, b}).join(','), QStringLiteral("Aspirateur,Bouilloire"));
    a->setName(QStringLiteral("Zester"));
    EXPECT_EQ(shown({a, b}).join(','), QStringLiteral("Bouilloire,Zester"));
    model.setSearchText(QStringLiteral("darty"));
    EXPECT_TRUE(shown({a, b}).isEmpty());
    b->setStore(QStringLiteral("Darty"));
    EXPECT_EQ(shown({a, b}).join(','), QStringLiteral("Bouilloire"));
}
