/*
 * Pins the values the detail sheet shows, worked out without building any widget. These are the
 * status symbol, text and colour for a day count; the WarrantyDetailContent fields such as info
 * cells, subtitle, reference line and optional notes; and the timeline's fill width and knob
 * position. Each status case sits on a threshold, so moving a threshold by one day makes a case
 * fail.
 */
#include "DetailSamples.h"

#include "detail/WarrantyDetailContent.h"

namespace kestrova::test {
namespace {

struct StatusCase {
    const char *name;
    int days;
    const char *symbol;
    const char *text;
    NamedColor color;
};

class DetailStatusByDays : public ::testing::TestWithParam<StatusCase> {};

TEST_P(DetailStatusByDays, DrivesSymbolTextAndColour)
{
    const DetailStatus status = DetailStatus::forDaysRemaining(GetParam().days);
    EXPECT_EQ(status.symbol, QString::fromUtf8(GetParam().symbol));
    EXPECT_EQ(status.text, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(status.color, GetParam().color);
}

// 31 days is the last active count. Counts from 30 down to 0 show a warning with the count in the
// text, and -1 is the first expired day.
INSTANTIATE_TEST_SUITE_P(Boundaries, DetailStatusByDays,
                         ::testing::Values(StatusCase{"ThirtyOne", 31, "checkmark.shield.fill",
                                                      "Garantie active", NamedColor::StatusActive},
                                           StatusCase{"Thirty", 30, "clock.fill", "Expire dans 30 jours",
                                                      NamedColor::StatusWarning},
                                           StatusCase{"Zero", 0, "clock.fill", "Expire dans 0 jours",
                                                      NamedColor::StatusWarning},
                                           StatusCase{"MinusOne", -1, "exclamationmark.triangle.fill",
                                                      "Garantie expirée", NamedColor::StatusExpired}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DetailTest, ContentUsesTheRecordsDayCountForTheCapsule)
{
    // The capsule text carries the same twelve days the record was built with.
    EXPECT_EQ(WarrantyDetailContent::of(*expiringIn(12), now()).status.text,
              QStringLiteral("Expire dans 12 jours"));
}

TEST_F(DetailTest, InfoCellsWithoutBrandOrReferenceKeepDurationInMonths)
{
    const auto warranty = make(QDateTime(QDate(2024, 1, 12), QTime(10, 0), parisZone()), 24);
    // With no brand or reference, the cells are exactly these four, in this order. A 24-month
    // duration is still shown as 24 mois.
    const QList<InfoCellContent> expected{
        {QStringLiteral("Prix d'achat"), QString::fromUtf8("499,99\u00a0€")},
        {QStringLiteral("Date d'achat"), QStringLiteral("12 janvier 2024")},
        {QStringLiteral("Fin de garantie"), QStringLiteral("12 janvier 2026")},
        {QString::fromUtf8("Durée garantie"), QStringLiteral("24 mois")},
    };
    EXPECT_EQ(WarrantyDetailContent::of(*warranty, now()).infoCells, expected);
}

TEST_F(DetailTest, EmptyBrandStillShowsItsCellAndSubtitleEmptyStoreKeepsSeparator)
{
    auto warranty = expiringIn(100);
    warranty->setBrand(QString());
    warranty->setStore(QString());
    warranty->setProductReference(QStringLiteral("WM14"));
    const WarrantyDetailContent content = WarrantyDetailContent::of(*warranty, now());
    // An empty brand still counts as a value rather than an absent one, so its Marque cell comes
    // first with empty text.
    ASSERT_TRUE(content.brand.has_value());
    EXPECT_TRUE(content.brand->isEmpty());
    EXPECT_EQ(content.infoCells.first(), (InfoCellContent{QStringLiteral("Marque"), QString()}));
    EXPECT_EQ(content.infoCells.last(),
              (InfoCellContent{QString::fromUtf8("Référence"), QStringLiteral("WM14")}));
    // With the store empty, the subtitle still starts with the bullet separator before the
    // category.
    EXPECT_EQ(content.subtitle, QString::fromUtf8(" • Électroménager"));
    EXPECT_EQ(content.referenceLine, QString::fromUtf8("Réf: WM14"));
}

TEST_F(DetailTest, NotesOfBlanksAreShownEmptyNotesAreNot)
{
    auto warranty = expiringIn(100);
    EXPECT_FALSE(WarrantyDetailContent::of(*warranty, now()).notes.has_value());
    // A note made of a single blank is kept as it is. Only an empty note yields no value.
    warranty->setNotes(QStringLiteral(" "));
    EXPECT_EQ(WarrantyDetailContent::of(*warranty, now()).notes, QStringLiteral(" "));
}

struct GeometryCase {
    const char *name;
    double progress;
    double fill;
    double knobLeft;
};

class TimelineGeometryOf : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(TimelineGeometryOf, PutsTheKnobCentreOnTheEndOfTheFill)
{
    const TimelineGeometry geometry = TimelineGeometry::of(GetParam().progress, 200);
    EXPECT_DOUBLE_EQ(geometry.fillWidth, GetParam().fill);
    EXPECT_DOUBLE_EQ(geometry.knobLeft, GetParam().knobLeft);
}

// With a width of 200, the fill is progress times 200 and the knob's left edge is 8 less. For
// example, 0.5 gives a fill of 100 and a knob at 92. A NaN progress is handled like 0, giving 0
// and -8.
INSTANTIATE_TEST_SUITE_P(Ends, TimelineGeometryOf,
                         ::testing::Values(GeometryCase{"Empty", 0, 0, -8},
                                           GeometryCase{"Half", 0.5, 100, 92},
                                           GeometryCase{"Full", 1, 200, 192},
                                           GeometryCase{"Undefined", std::nan(""), 0, -8}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrova::test
