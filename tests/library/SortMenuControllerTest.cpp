/*
 * Checks that SortMenuController lists the four sort entries and works the view model's sort
 * option and direction. Choosing the current entry again flips the direction, and choosing another
 * makes it current in ascending order. Only the current entry carries a chevron, up for ascending
 * and down for descending.
 */
#include "library/SortMenuController.h"
#include "LibraryFixtures.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

using SortOption = WarrantyViewModel::SortOption;

class SortMenu : public ::testing::Test {
protected:
    WarrantyViewModel viewModel{test::clock()};
    SortMenuController menu{viewModel};

    QStringList chevrons() const
    {
        QStringList list;
        for (const auto &e : menu.entries())
            list.append(e.chevron);
        return list;
    }
};

TEST_F(SortMenu, DefaultStateShowsExpirationAscending)
{
    const auto entries = menu.entries();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].label, QStringLiteral("Expiration"));
    EXPECT_EQ(entries[1].label, QStringLiteral("Date d'achat"));
    EXPECT_EQ(entries[3].symbol, QStringLiteral("eurosign"));
    // The view model starts sorted by expiration in ascending order, so only the first entry shows
    // chevron.up.
    EXPECT_EQ(chevrons(), (QStringList{QStringLiteral("chevron.up"), {}, {}, {}}));
    EXPECT_EQ(menu.currentLabel(), QStringLiteral("Expiration"));
}

TEST_F(SortMenu, CurrentEntryFlipsTheDirection)
{
    menu.selectSortOption(SortOption::expiryDate);
    EXPECT_FALSE(viewModel.sortAscending());
    // The chevron follows the direction: descending shows chevron.down.
    EXPECT_EQ(chevrons()[0], QStringLiteral("chevron.down"));
    menu.selectSortOption(SortOption::expiryDate);
    EXPECT_TRUE(viewModel.sortAscending());
}

TEST_F(SortMenu, AnotherEntryBecomesCurrentAscending)
{
    menu.selectSortOption(SortOption::expiryDate);
    ASSERT_FALSE(viewModel.sortAscending());
    menu.selectSortOption(SortOption::price);
    EXPECT_EQ(viewModel.sortOption(), SortOption::price);
    EXPECT_TRUE(viewModel.sortAscending());
    // The price entry is fourth, so the chevron moves to the last position.
    EXPECT_EQ(chevrons(), (QStringList{{}, {}, {}, QStringLiteral("chevron.up")}));
    EXPECT_EQ(menu.currentLabel(), QStringLiteral("Prix"));
}

} // namespace
} // namespace kestrova
