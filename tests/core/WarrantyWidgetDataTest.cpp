/*
 * Checks how a WarrantyWidgetData summary turns into compact JSON and back, and how it is saved to
 * and loaded from a QSettings INI file that stands for the shared suite. The SharedSuite fixture
 * gives each test its own temporary directory and suite path, and store() puts a hand-made value
 * under the warrantyWidgetData key so loading can be tried against it. The parameterised suites do
 * two things. One compares the saved file byte for byte with what QSettings writes for the same
 * JSON. The other checks that a stored summary loads only when all six members are there with the
 * right types; anything else loads as the empty summary.
 */
#include "core/WarrantyWidgetData.h"
#include "support/Succeeded.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// The counts are total 3, active 1, expiring soon 1, expired 1 and health 66, with two items; the
// first name holds an accent and a slash, so escaping and UTF-8 are both exercised by every round
// trip.
WarrantyWidgetData sample()
{
    return {3,
            1,
            1,
            1,
            66,
            {{QString::fromUtf8("Câble USB-C/Lightning"), 12, QStringLiteral("iphone"),
              QStringLiteral("expiringSoon")},
             {QStringLiteral("TV"), 400, QStringLiteral("tv"), QStringLiteral("active")}}};
}

class SharedSuite : public ::testing::Test {
protected:
    // Each fixture instance has its own QTemporaryDir, so tests do not share a suite file.
    QString suitePath() const { return m_dir.filePath(QStringLiteral("group.com.kestrova.shared.conf")); }

    void store(const QVariant &value) const
    {
        // The QSettings object is destroyed when store() returns, which writes the value to disk
        // before the test loads it.
        QSettings suite(suitePath(), QSettings::IniFormat);
        suite.setValue(QStringLiteral("warrantyWidgetData"), value);
    }

    QTemporaryDir m_dir;
};

TEST(WarrantyWidgetData, EmptySummaryHasFiveZeroCountsAndNoItems)
{
    // The empty summary goes through its JSON, so the test checks the keys actually written, not
    // the struct fields.
    const auto object = QJsonDocument::fromJson(WarrantyWidgetData::emptyWidgetData().toJson()).object();
    // Six members: the five counts plus the nextExpiring array.
    EXPECT_EQ(object.size(), 6);
    // toInteger(-1) makes a missing or non-integer member fail, since a default of 0 would match.
    for (const char *key : {"total", "active", "expiringSoon", "expired", "healthPercentage"})
        EXPECT_EQ(object.value(QLatin1String(key)).toInteger(-1), 0) << key;
    EXPECT_TRUE(object.value("nextExpiring").isArray());
    EXPECT_TRUE(object.value("nextExpiring").toArray().isEmpty());
}

TEST(WarrantyWidgetData, EscapesSlashesAndKeepsAccentsAsUtf8)
{
    const QByteArray json = sample().toJson();
    // A forward slash must appear as an escaped \/ in the bytes, while the accented name stays raw
    // UTF-8.
    EXPECT_TRUE(json.contains("USB-C\\/Lightning")) << json.toStdString();
    EXPECT_TRUE(json.contains(QString::fromUtf8("Câble").toUtf8()));
    // The JSON is compact: no newlines and no space after colons or commas.
    EXPECT_FALSE(json.contains('\n') || json.contains(": ") || json.contains(", "));
    // The escaped slash still parses back to the same name, so the round trip gives an equal
    // summary.
    EXPECT_EQ(WarrantyWidgetData::fromJson(json), sample());
}

TEST_F(SharedSuite, SavedSummaryLoadsBackAsRawBytes)
{
    ASSERT_TRUE(test::succeeded(sample().saveToAppGroup(suitePath())));
    // The value must be kept as a QByteArray; SummaryStoredAsTextIsNotRead shows that a QString
    // under the same key is not read.
    EXPECT_EQ(QSettings(suitePath(), QSettings::IniFormat).value("warrantyWidgetData").typeId(),
              QMetaType::QByteArray);
    EXPECT_EQ(WarrantyWidgetData::loadFromAppGroup(suitePath()), sample());
}

// The suite's file is written as QSettings writes it, byte for byte, whatever the names hold:
// accents, a digit after one (a hex escape would run on into it), quotes, backslashes, separators.
class SuiteFileOfName : public SharedSuite, public ::testing::WithParamInterface<const char *> {};

TEST_P(SuiteFileOfName, IsTheOneQSettingsWrites)
{
    WarrantyWidgetData summary = sample();
    // Only the second item's name varies, so each parameter changes one string inside an otherwise
    // fixed summary.
    summary.nextExpiring[1].name = QString::fromUtf8(GetParam());
    ASSERT_TRUE(test::succeeded(summary.saveToAppGroup(suitePath())));
    const QString bySettings = m_dir.filePath(QStringLiteral("by-settings.conf"));
    // This is the reference file: QSettings itself writing the same JSON bytes under the same key.
    QSettings(bySettings, QSettings::IniFormat).setValue("warrantyWidgetData", summary.toJson());
    QFile ours(suitePath());
    QFile theirs(bySettings);
    ASSERT_TRUE(ours.open(QIODevice::ReadOnly) && theirs.open(QIODevice::ReadOnly));
    // The files are compared as std::string so that a mismatch prints both contents.
    EXPECT_EQ(ours.readAll().toStdString(), theirs.readAll().toStdString());
    EXPECT_EQ(WarrantyWidgetData::loadFromAppGroup(suitePath()), summary);
}

INSTANTIATE_TEST_SUITE_P(Names, SuiteFileOfName,
                         ::testing::Values("TV", "Télé 4K", "Câble é1 àB ÿf", "Écran \"27\" ; = ,",
                                           "C:\\Jeux\\n", "Robot 🤖 2", " espace ",
                                           "\x7f"
                                           "0"));

TEST_F(SharedSuite, NothingSavedLoadsAsEmpty)
{
    // A path with no file behind it loads as the empty summary rather than failing.
    EXPECT_EQ(WarrantyWidgetData::loadFromAppGroup(suitePath()), WarrantyWidgetData::emptyWidgetData());
}

// Each case is one stored payload, a name for the generated test, and whether it should load as
// something other than the empty summary.
struct StoredCase {
    const char *label;
    const char *json;
    bool loads;
};
class StoredSummary : public SharedSuite, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSummary, LoadsOnlyWhenEveryMemberIsThereWithItsType)
{
    store(QByteArray(GetParam().json));
    const auto loaded = WarrantyWidgetData::loadFromAppGroup(suitePath());
    // Success is judged by difference from emptyWidgetData, so each loading case carries total 1
    // to stay distinct from it.
    EXPECT_EQ(loaded != WarrantyWidgetData::emptyWidgetData(), GetParam().loads);
}

// Extra members are accepted; a missing count, a count as text, a fractional count, an item
// without its status and truncated JSON are all rejected.
INSTANTIATE_TEST_SUITE_P(
    Json, StoredSummary,
    ::testing::Values(
        StoredCase{
            "Complete",
            R"({"total":1,"active":1,"expiringSoon":0,"expired":0,"healthPercentage":100,"nextExpiring":[]})",
            true},
        StoredCase{
            "ExtraMember",
            R"({"total":1,"active":1,"expiringSoon":0,"expired":0,"healthPercentage":100,"nextExpiring":[],"v":2})",
            true},
        StoredCase{"MissingExpired",
                   R"({"total":1,"active":1,"expiringSoon":0,"healthPercentage":100,"nextExpiring":[]})",
                   false},
        StoredCase{
            "CountAsText",
            R"({"total":"1","active":1,"expiringSoon":0,"expired":0,"healthPercentage":100,"nextExpiring":[]})",
            false},
        StoredCase{
            "FractionalCount",
            R"({"total":1.5,"active":1,"expiringSoon":0,"expired":0,"healthPercentage":100,"nextExpiring":[]})",
            false},
        StoredCase{
            "ItemWithoutStatus",
            R"({"total":1,"active":1,"expiringSoon":0,"expired":0,"healthPercentage":100,"nextExpiring":[{"name":"a","daysRemaining":40,"categoryIconName":"tv"}]})",
            false},
        StoredCase{"Malformed", R"({"total":1,)", false}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(SharedSuite, SummaryStoredAsTextIsNotRead)
{
    // This is the same JSON, but stored as a QString instead of bytes; the loader treats it as
    // absent.
    store(QString::fromUtf8(sample().toJson()));
    EXPECT_EQ(WarrantyWidgetData::loadFromAppGroup(suitePath()), WarrantyWidgetData::emptyWidgetData());
}

} // namespace
