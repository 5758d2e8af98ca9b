/*
 * Feeds seller designations to ProductNameCleaner::cleanProductName and compares each result with
 * the expected name, one test instance per case.
 */
#include "AnalysisTestSupport.h"

#include "analysis/ProductNameCleaner.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

struct CleanCase {
    const char *name;
    const char *designation;
    const char *expected;
};

class CleanProductName : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanProductName, ExpandsSellerAbbreviations)
{
    EXPECT_EQ(ProductNameCleaner::cleanProductName(u8(GetParam().designation)), u8(GetParam().expected));
}

// As the cases show, the screen size is the first two-digit run after the abbreviation (2023 gives
// 20", M2 gives none, a glued 16 still counts). Matching ignores word ends, so MAGICIEN still
// maps. MAX is recognised only in lower case, while ANC in capitals or mixed case maps to model 4.
// Text with no known abbreviation, and the empty string, come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Designations, CleanProductName,
    ::testing::Values(CleanCase{"MacBookAirSize", "MBA 13 M3 8GO 256GO", "MacBook Air 13\""},
                      CleanCase{"MacBookProGlued", "MBP16 M3 PRO", "MacBook Pro 16\""},
                      CleanCase{"NoSize", "MBA M2", "MacBook Air"},
                      CleanCase{"FirstTwoDigitsWin", "MBA M2 2023", "MacBook Air 20\""},
                      CleanCase{"AirPodsPro", "AIRPODS PRO 2", "AirPods Pro"},
                      CleanCase{"AirPodsAnc", "AIRPODS 4 ANC", "AirPods 4"},
                      CleanCase{"AirPodsAncMixedCase", "AirPods Anc", "AirPods 4"},
                      CleanCase{"AirPodsMaxLower", "AirPods max", "AirPods Max"},
                      CleanCase{"AirPodsMaxUpperIsNotLowered", "AIRPODS MAX", "AirPods"},
                      CleanCase{"AirPods", "AIRPODS", "AirPods"},
                      CleanCase{"IPhone", "IPHONE 15 PRO 256GO", "iPhone"},
                      CleanCase{"IPadLowerCase", "ipad air", "iPad"},
                      CleanCase{"MagicMouse", "MAGIC MOUSE", "Magic"},
                      CleanCase{"MagicNoBoundary", "MAGICIEN", "Magic"},
                      CleanCase{"WatchNoBoundary", "WATCHGUARD", "Apple Watch"},
                      CleanCase{"AlreadyClean", "MacBook Air 13", "MacBook Air 13"},
                      CleanCase{"Other", "Lave-linge", "Lave-linge"}, CleanCase{"Empty", "", ""}),
    CaseName());
