/*
 * Checks the editor's rules without showing any widget. It covers how typed price text is read
 * back to a number, and how a stored price is written into the form and into a document. It also
 * covers how a warranty length in months is shown and stepped, and how EditorFields turns a stored
 * WarrantyDraft into form fields and back, with empty texts becoming absent values. The last group
 * checks how documentKind tells PDFs and images apart from their bytes alone. Parameterised groups
 * name each instance after the case's own name field, so a failure reads as the case it broke.
 */
#include "editor/DocumentKind.h"
#include "editor/EditorFields.h"
#include "editor/PriceText.h"

#include <QBuffer>
#include <QImage>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using namespace kestrova;

namespace {

// One typed text and the number parse must give for it.
struct PriceCase {
    const char *name;
    const char *typed;
    double stored;
};

class PriceParsing : public ::testing::TestWithParam<PriceCase> {};

// Per the cases below, parse keeps ASCII digits and one separator. A minus and a currency sign
// vanish, so "-20" gives 20, and text with no digits gives 0. A text holding both a point and a
// comma, as in "1.299,00", gives 0 rather than a guess. A narrow no-break space between digit
// groups is dropped, so "1 299,50" gives 1299.5, while Arabic-Indic digits are dropped rather than
// read.
TEST_P(PriceParsing, KeepsDigitsAndOneSeparator)
{
    EXPECT_DOUBLE_EQ(PriceText::parse(QString::fromUtf8(GetParam().typed)), GetParam().stored);
}

// The lambda names each instance after its case's name field, so every name listed must stay
// unique and be a valid test identifier.
INSTANTIATE_TEST_SUITE_P(
    Typed, PriceParsing,
    ::testing::Values(PriceCase{"FrenchDecimals", "599,00", 599}, PriceCase{"EuroSign", "49,99 €", 49.99},
                      PriceCase{"Point", "12.5", 12.5}, PriceCase{"MinusDropped", "-20", 20},
                      PriceCase{"Letters", "abc", 0}, PriceCase{"Empty", "", 0},
                      PriceCase{"GroupedWithPoint", "1.299,00", 0}, PriceCase{"LoneComma", ",5", 0.5},
                      PriceCase{"LonePoint", ".", 0}, PriceCase{"NoBreakSpaceGroup", "1\u202f299,50", 1299.5},
                      PriceCase{"ArabicIndicDigitsDropped", "\u0661\u0662", 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A stored price, the locale name to show it in, and the exact text expected in the form field.
struct StoredPriceCase {
    const char *name;
    const char *locale;
    double price;
    const char *shown;
};

class StoredPrice : public ::testing::TestWithParam<StoredPriceCase> {};

// Whatever the locale, the text put in the form must read back as the stored price.
TEST_P(StoredPrice, IsShownUngroupedAndReadsBack)
{
    const StoredPriceCase &c = GetParam();
    const QString shown = PriceText::fromStored(c.price, QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    // Zero and negative prices show as an empty field, which parse would read as 0, so the
    // read-back check only applies to positive prices.
    if (c.price > 0) {
        EXPECT_DOUBLE_EQ(PriceText::parse(shown), c.price);
    }
}

// Thousands are never grouped in these cases: 1299 in fr_FR gives "1299" and 1000000 in de_DE
// gives "1000000". Only the decimal separator follows the locale, as in "599,9".
INSTANTIATE_TEST_SUITE_P(Locales, StoredPrice,
                         ::testing::Values(StoredPriceCase{"FrenchWhole", "fr_FR", 599, "599"},
                                           StoredPriceCase{"FrenchDecimal", "fr_FR", 599.9, "599,9"},
                                           StoredPriceCase{"FrenchThousands", "fr_FR", 1299, "1299"},
                                           StoredPriceCase{"EnglishThousands", "en_US", 1299.5, "1299.5"},
                                           StoredPriceCase{"GermanMillion", "de_DE", 1000000, "1000000"},
                                           StoredPriceCase{"Zero", "fr_FR", 0, ""},
                                           StoredPriceCase{"Negative", "fr_FR", -3, ""}),
                         [](const auto &info) { return std::string(info.param.name); });

// A NaN price also gives an empty field; fromStored is called here without a locale.
TEST(StoredPriceNaN, IsEmpty)
{
    EXPECT_EQ(PriceText::fromStored(std::nan("")), QString());
}

// fromDocument ignores the default locale: even with French set as default it writes a point and
// two decimals, 599.9 becoming "599.90".
TEST(DocumentPrice, HasTwoDecimalsAfterAPointInAnyLocale)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(PriceText::fromDocument(1299), QStringLiteral("1299.00"));
    EXPECT_EQ(PriceText::fromDocument(599.9), QStringLiteral("599.90"));
    // The default locale is process-wide, so it is put back to C for the tests that run after this
    // one; EXPECT failures above do not skip this line.
    QLocale::setDefault(QLocale::c());
}

// A month count, and the unit, value and French title forMonths must give for it.
struct DurationCase {
    const char *name;
    int months;
    DurationUnit unit;
    int value;
    const char *title;
};

class DurationForMonths : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationForMonths, ShowsTheMonthsAsTheyAre)
{
    const DurationCase &c = GetParam();
    // Per these cases, forMonths switches to years only for positive multiples of twelve: 24 gives
    // 2 years and 132 gives 11. 18 and 40 stay in months, and 0 shows as 0 months. 40 is shown as
    // it is even though the stepper cannot go up from it.
    const DurationDisplay display = DurationDisplay::forMonths(c.months);
    EXPECT_EQ(display, (DurationDisplay{c.unit, c.value}));
    // months() turns the display back into the count it came from, so 2 years gives 24.
    EXPECT_EQ(display.months(), c.months);
    EXPECT_EQ(display.title(), QString::fromUtf8(c.title));
}

INSTANTIATE_TEST_SUITE_P(
    Months, DurationForMonths,
    ::testing::Values(DurationCase{"TwoYears", 24, DurationUnit::years, 2, "2 an(s)"},
                      DurationCase{"TenYears", 120, DurationUnit::years, 10, "10 an(s)"},
                      DurationCase{"Eighteen", 18, DurationUnit::months, 18, "18 mois"},
                      DurationCase{"FortyNotClamped", 40, DurationUnit::months, 40, "40 mois"},
                      DurationCase{"ElevenYears", 132, DurationUnit::years, 11, "11 an(s)"},
                      DurationCase{"Zero", 0, DurationUnit::months, 0, "0 mois"}),
    [](const auto &info) { return std::string(info.param.name); });

// The bounds seen here: 10 years cannot go up, 35 months can but 40 cannot, and 1 month cannot go
// down. A value already at or past a bound, such as 40 months, can still step back down instead of
// being clamped.
TEST(DurationStepper, StopsAtTheUsualBoundsButNeverPullsAValueIn)
{
    EXPECT_FALSE((DurationDisplay{DurationUnit::years, 10}).canIncrement());
    EXPECT_TRUE((DurationDisplay{DurationUnit::months, 35}).canIncrement());
    EXPECT_FALSE((DurationDisplay{DurationUnit::months, 40}).canIncrement());
    EXPECT_TRUE((DurationDisplay{DurationUnit::months, 40}).canDecrement());
    EXPECT_FALSE((DurationDisplay{DurationUnit::months, 1}).canDecrement());
}

// A stored warranty with a month count that is no whole number of years, a time-zoned purchase
// time and receipt bytes. Opening it in the editor and saving it unchanged must lose none of this.
WarrantyDraft storedWarranty()
{
    WarrantyDraft stored;
    stored.fields.name = QStringLiteral("Lave-linge");
    stored.fields.category = WarrantyCategory::appliance;
    stored.fields.purchaseDate = QDateTime(QDate(2024, 1, 12), QTime(9, 30), QTimeZone("Europe/Paris"));
    stored.fields.warrantyMonths = 40;
    stored.fields.store = QStringLiteral("Darty");
    stored.fields.price = 1299;
    stored.fields.notes = QStringLiteral("Livré");
    stored.receiptImageData = QByteArray("%PDF-1.4 x");
    return stored;
}

TEST(EditedFields, SavedUnchangedGiveBackTheStoredValues)
{
    const WarrantyDraft stored = storedWarranty();
    // Whatever locale the form texts are built with, toDraft must rebuild a draft equal to the
    // stored one, 1299 and 40 months included.
    const EditorFields fields = EditorFields::forEditing(stored, QLocale(QLocale::English));
    EXPECT_EQ(fields.brand, QString());
    EXPECT_EQ(fields.duration, (DurationDisplay{DurationUnit::months, 40}));
    EXPECT_EQ(fields.toDraft(), stored);
}

TEST(DraftFromFields, EmptyTextsBecomeAbsentButBlanksAreKept)
{
    // A new form with only a name set. The brand is a lone space, to show that whitespace is kept
    // rather than turned into an absent value.
    EditorFields fields = EditorFields::forNew(QDateTime::currentDateTime());
    fields.name = QStringLiteral("TV");
    fields.brand = QStringLiteral(" ");
    fields.customCategoryName = QStringLiteral("Vélo");
    const WarrantyDraft draft = fields.toDraft();
    EXPECT_EQ(draft.fields.brand, std::optional<QString>(QStringLiteral(" ")));
    EXPECT_EQ(draft.fields.productReference, std::nullopt);
    // The custom name only counts while the custom category is chosen.
    EXPECT_EQ(draft.fields.customCategoryName, std::nullopt);
    // An empty price text becomes 0, not an absent price.
    EXPECT_EQ(draft.fields.price, 0);
    // Once the custom category is chosen, the same text becomes the draft's custom name. Clearing
    // it then makes it absent again.
    fields.category = WarrantyCategory::custom;
    EXPECT_EQ(fields.toDraft().fields.customCategoryName, std::optional<QString>(QString::fromUtf8("Vélo")));
    fields.customCategoryName.clear();
    EXPECT_EQ(fields.toDraft().fields.customCategoryName, std::nullopt);
}

// Encodes a small white image with Qt's own PNG writer, so the image check runs on genuine PNG
// bytes rather than a hand-written header.
QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The kind is decided from the bytes alone, with no file name given. The five-byte PDF marker is
// needed in full, so four bytes of it give other, as do plain text and empty data.
TEST(DocumentKindFromContent, IgnoresNamesAndNeedsMoreThanTheSignature)
{
    EXPECT_EQ(documentKind(QByteArray("%PDF-")), DocumentKind::pdf);
    EXPECT_EQ(documentKind(QByteArray("%PDF")), DocumentKind::other);
    EXPECT_EQ(documentKind(pngBytes()), DocumentKind::image);
    EXPECT_EQ(documentKind(QByteArray("\xff\xd8\xff\xe0 jpeg", 10)), DocumentKind::image);
    EXPECT_EQ(documentKind(QByteArray("\0\0\0\x18"
                                      "ftypheic\0\0\0\0"
                                      "mif1heic",
                                      24)),
              DocumentKind::image);
    EXPECT_EQ(documentKind(QByteArray("hello, plain text")), DocumentKind::other);
    EXPECT_EQ(documentKind(QByteArray()), DocumentKind::other);
}

} // namespace
