/*
 * Checks the JSON writer that appends to a caller's QByteArray: how it escapes and encodes
 * strings, how it writes dates and minutes, and how clear empties the output. The written helper
 * starts the buffer with a '<' marker, so each test can see that the writer appended after the
 * existing content instead of replacing it. The writer lives inside a block, so whatever it does
 * on destruction has happened before the buffer is read.
 */
#include "platform/JsonWriter.h"

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

QByteArray written(const std::function<void(JsonWriter &)> &write)
{
    QByteArray out("<");
    {
        JsonWriter json(out);
        write(json);
    }
    return out;
}

struct TextCase {
    const char *name;
    QString text;
    QByteArray json;
};

class JsonText : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonText, EscapesOnlyQuotesBackslashesAndControlsAndWritesTheRestAsUtf8)
{
    EXPECT_EQ(written([](JsonWriter &json) { json.string(GetParam().text); }), "<" + GetParam().json);
}

// In the stray-half case the expected bytes come from QString::toUtf8 on each side of the escaped
// quote, so the test follows whatever Qt writes for a lone surrogate.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonText,
    ::testing::Values(TextCase{"empty", QString(), R"("")"},
                      TextCase{"plain", QStringLiteral("Produit 12/B"), R"("Produit 12/B")"},
                      TextCase{"quoteAndBackslash", QStringLiteral("TV \"55\" \\ 4K"),
                               R"("TV \"55\" \\ 4K")"},
                      TextCase{"controls", QStringLiteral("a\nb\tc\x01\x1f\x7f"),
                               "\"a\\u000ab\\u0009c\\u0001\\u001f\x7f\""},
                      TextCase{"accentsAndSpaces", QString::fromUtf8("é « » \u00A0\u202F€"),
                               QString::fromUtf8("\"é « » \u00A0\u202F€\"").toUtf8()},
                      TextCase{"warningSign", QString::fromUtf8("\u26A0\uFE0F Garantie"),
                               QString::fromUtf8("\"\u26A0\uFE0F Garantie\"").toUtf8()},
                      TextCase{"beyondTheBasicPlane", QString::fromUtf8("Vélo 🚲\n"),
                               QString::fromUtf8("\"Vélo 🚲").toUtf8() + "\\u000a\""},
                      // Stray halves of a pair become what Qt's own conversion makes of them.
                      TextCase{"strayHalves", QString(QChar(0xD800)) + QStringLiteral("x\"") + QChar(0xDC00),
                               "\"" + (QString(QChar(0xD800)) + QStringLiteral("x")).toUtf8() + "\\\"" +
                                   QString(QChar(0xDC00)).toUtf8() + "\""}),
    [](const auto &info) { return std::string(info.param.name); });

struct DateCase {
    const char *name;
    QDate date;
    QTime time;
};

class JsonMoment : public ::testing::TestWithParam<DateCase> {};

// The date and the minute are written back to back with no separator, each as a quoted string; an
// invalid time is expected as an empty string and an invalid date as whatever Qt's ISO form gives.
TEST_P(JsonMoment, WritesDatesAndMinutesAsQtsIsoFormDoes)
{
    // Seconds are dropped, so 14:37:59 is expected as 14:37.
    const QString minute =
        GetParam().time.isValid() ? GetParam().time.toString(QStringLiteral("HH:mm")) : QString();
    EXPECT_EQ(written([](JsonWriter &json) {
                  json.date(GetParam().date);
                  json.minute(GetParam().time);
              }),
              "<\"" + GetParam().date.toString(Qt::ISODate).toUtf8() + "\"\"" + minute.toUtf8() + "\"");
}

// The cases push the year past four digits, below one and to none at all, and in each case Qt's
// ISO output is the reference.
INSTANTIATE_TEST_SUITE_P(Moments, JsonMoment,
                         ::testing::Values(DateCase{"ordinary", QDate(2026, 4, 1), QTime(14, 37, 59)},
                                           DateCase{"midnight", QDate(2025, 12, 31), QTime(0, 0)},
                                           DateCase{"earlyYear", QDate(5, 3, 7), QTime(9, 5)},
                                           DateCase{"lastYear", QDate(9999, 12, 31), QTime(23, 59)},
                                           DateCase{"fiveDigitYear", QDate(10000, 1, 1), QTime(12, 0)},
                                           DateCase{"beforeOurEra", QDate(-44, 3, 15), QTime(7, 5)},
                                           DateCase{"none", QDate(), QTime()}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(JsonWriter, KeepsWhatWasThereAndStartsAgainAfterClearing)
{
    QByteArray out("[");
    {
        JsonWriter json(out);
        json.raw(R"({"a":)");
        json.string(QString(5000, u'é'));
        json.raw("}");
        // The count is 1 for the caller's '[', 5 for {"a":, 2 quotes, 10000 for 5000 two-byte
        // UTF-8 characters and 1 for the closing brace, so written() includes what was already
        // there.
        EXPECT_EQ(json.written().size(), 1 + 5 + 2 + 10000 + 1);
        // After clear, out holds only what follows, so the '[' that was there before the writer
        // existed is gone too.
        json.clear();
        json.raw("]");
    }
    EXPECT_EQ(out, "]");
}

} // namespace
