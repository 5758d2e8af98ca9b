/*
 * Checks that SidebarController builds the sidebar's library and category rows, with their badges,
 * styles and selection, from the counts of a view-model pass, and that its select calls set the
 * view model's filter and category. The fixture's library holds two active phones, one appliance
 * expiring soon and one expired custom record, and counts() produces their counts the way the
 * window does. librarySelection() reads which library row is marked selected. The last suite maps
 * each badge style to its background and foreground colours.
 */
#include "library/SidebarController.h"
#include "LibraryFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

using FilterOption = WarrantyViewModel::FilterOption;

class Sidebar : public ::testing::Test {
protected:
    WarrantyViewModel viewModel{test::clock()};
    SidebarController sidebar{viewModel};
    // 2 active phones, 1 expiring appliance, 1 expired custom.
    WarrantyList library{test::warrantyWithDays(QStringLiteral("A"), 200, WarrantyCategory::phone),
                         test::warrantyWithDays(QStringLiteral("B"), 40, WarrantyCategory::phone),
                         test::warrantyWithDays(QStringLiteral("C"), 10, WarrantyCategory::appliance),
                         test::warrantyWithDays(QStringLiteral("D"), -3, WarrantyCategory::custom)};

    // The counts the window hands the sidebar: those of the pass that picks the cards shown.
    SidebarController::Counts counts() const
    {
        // Computed afresh on every call, so it reflects the filter, search and category set at
        // that moment.
        return viewModel.shown(library, Moment::of(test::clock())).counts;
    }

    QList<bool> librarySelection() const
    {
        QList<bool> selected;
        for (const auto &e : sidebar.libraryEntries(counts()))
            selected.append(e.isSelected);
        return selected;
    }
};

TEST_F(Sidebar, EmptyLibraryHasNoBadgesAndNoCategoryRows)
{
    // Empty counts still give the four fixed library rows, each with a zero badge.
    const auto entries = sidebar.libraryEntries({});
    ASSERT_EQ(entries.size(), 4);
    for (const auto &e : entries)
        EXPECT_EQ(e.badge, 0);
    EXPECT_TRUE(sidebar.categoryEntries({}).isEmpty());
}

TEST_F(Sidebar, LibraryEntriesCountTheWholeLibraryWhateverTheFilter)
{
    viewModel.setSelectedFilter(FilterOption::expired);
    viewModel.setSearchText(QStringLiteral("D"));
    const auto entries = sidebar.libraryEntries(counts());
    EXPECT_EQ(entries[0].label, QStringLiteral("Tous les produits"));
    // The four rows are all, active, expiring soon and expired: A and B (200 and 40 days) make 2,
    // C (10 days) makes 1, D (-3 days) makes 1.
    EXPECT_EQ(entries[0].badge, 4);
    EXPECT_EQ(entries[1].badge, 2);
    EXPECT_EQ(entries[2].badge, 1);
    EXPECT_EQ(entries[3].badge, 1);
    EXPECT_EQ(entries[1].style, BadgeStyle::Success);
    EXPECT_EQ(entries[3].style, BadgeStyle::Danger);
    // The selection follows the filter rather than the badges: the expired filter marks only the
    // fourth row.
    EXPECT_EQ(librarySelection(), (QList<bool>{false, false, false, true}));
}

TEST_F(Sidebar, CategoryRowsOnlyForCategoriesInUseInDeclarationOrder)
{
    const auto rows = sidebar.categoryEntries(counts());
    // Only the three categories used by the library get a row.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].label, QString::fromUtf8("Téléphone"));
    EXPECT_EQ(rows[0].badge, 2);
    EXPECT_EQ(rows[1].label, QString::fromUtf8("Électroménager"));
    // The custom row uses the case's own name and symbol, not the records' custom names.
    EXPECT_EQ(rows[2].label, QString::fromUtf8("Personnalisée"));
    EXPECT_EQ(rows[2].icon, QStringLiteral("tag"));
}

TEST_F(Sidebar, ChoosingACategoryResetsTheFilterAndSelectsOnlyThatRow)
{
    viewModel.setSelectedFilter(FilterOption::active);
    sidebar.selectCategory(WarrantyCategory::appliance);
    EXPECT_EQ(viewModel.selectedFilter(), FilterOption::all);
    EXPECT_EQ(viewModel.selectedCategory(), WarrantyCategory::appliance);
    // With a category chosen, no library row is selected, not even "all".
    EXPECT_EQ(librarySelection(), (QList<bool>{false, false, false, false}));
    const auto rows = sidebar.categoryEntries(counts());
    EXPECT_FALSE(rows[0].isSelected);
    EXPECT_TRUE(rows[1].isSelected);
}

TEST_F(Sidebar, ChoosingALibraryEntryClearsTheCategory)
{
    sidebar.selectCategory(WarrantyCategory::phone);
    sidebar.activate(FilterOption::expiringSoon);
    // Choosing a library row clears the category.
    EXPECT_FALSE(viewModel.selectedCategory().has_value());
    // The expiring-soon row, third, is the one selected.
    EXPECT_EQ(librarySelection(), (QList<bool>{false, false, true, false}));
}

TEST_F(Sidebar, ChoosingTheSelectedEntryAgainChangesNothing)
{
    sidebar.selectFilter(FilterOption::active);
    QSignalSpy filter(&viewModel, &WarrantyViewModel::selectedFilterChanged);
    QSignalSpy category(&viewModel, &WarrantyViewModel::selectedCategoryChanged);
    sidebar.selectFilter(FilterOption::active);
    // Choosing the selected row again emits neither signal.
    EXPECT_EQ(filter.count(), 0);
    EXPECT_EQ(category.count(), 0);
    sidebar.selectCategory(WarrantyCategory::phone);
    sidebar.selectCategory(WarrantyCategory::phone);
    // Choosing the same category twice leaves it selected, without toggling it off.
    EXPECT_EQ(viewModel.selectedCategory(), WarrantyCategory::phone);
}

// A deep link may set the filter while a category stays chosen.
TEST_F(Sidebar, FilterSetElsewhereKeepsTheCategoryRowSelected)
{
    sidebar.selectCategory(WarrantyCategory::phone);
    viewModel.setSelectedFilter(FilterOption::expiringSoon);
    // The view model's filter changed directly, not through the sidebar, so the category stays set
    // and no library row is marked.
    EXPECT_EQ(librarySelection(), (QList<bool>{false, false, false, false}));
    EXPECT_TRUE(sidebar.categoryEntries(counts())[0].isSelected);
}

TEST_F(Sidebar, StatisticsEntryRaisesTheSheetFlag)
{
    sidebar.openStatistics();
    EXPECT_TRUE(viewModel.showingStatisticsSheet());
}

struct BadgeCase {
    const char *name;
    BadgeStyle style;
    BadgeColor background;
    BadgeColor foreground;
};

class BadgeColours : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(BadgeColours, FollowTheStyle)
{
    // Default uses the card background and tertiary text at full opacity; every status style uses
    // its colour at 0.15 behind the count and at 1.0 for the text.
    EXPECT_EQ(badgeBackground(GetParam().style), GetParam().background);
    EXPECT_EQ(badgeForeground(GetParam().style), GetParam().foreground);
}

INSTANTIATE_TEST_SUITE_P(Styles, BadgeColours,
                         ::testing::Values(BadgeCase{"Default",
                                                     BadgeStyle::Default,
                                                     {NamedColor::CardBackground, 1.0},
                                                     {NamedColor::TextTertiary, 1.0}},
                                           BadgeCase{"Success",
                                                     BadgeStyle::Success,
                                                     {NamedColor::StatusActive, 0.15},
                                                     {NamedColor::StatusActive, 1.0}},
                                           BadgeCase{"Warning",
                                                     BadgeStyle::Warning,
                                                     {NamedColor::StatusWarning, 0.15},
                                                     {NamedColor::StatusWarning, 1.0}},
                                           BadgeCase{"Danger",
                                                     BadgeStyle::Danger,
                                                     {NamedColor::StatusExpired, 0.15},
                                                     {NamedColor::StatusExpired, 1.0}}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrova
