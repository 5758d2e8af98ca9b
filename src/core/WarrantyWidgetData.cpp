#include "core/WarrantyWidgetData.h"

#include "core/WarrantySorting.h"
#include "core/WarrantyStatus.h"
#include "core/WarrantyViewModel.h"
#include "platform/PrivateSettingsFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>

namespace kestrova {

const QString WarrantyWidgetData::appGroupIdentifier = QStringLiteral("group.com.kestrova.shared");
const QString WarrantyWidgetData::storageKey = QStringLiteral("warrantyWidgetData");

namespace {

constexpr int kNextExpiringCount = 3;

} // namespace

WarrantyWidgetData WarrantyWidgetData::summarize(const WarrantyList &warranties, const Moment &moment)
{
    // Counted as the header gauge counts them, so the window and the widget agree.
    const auto counts = WarrantyViewModel::statusCounts(warranties, moment);
    WarrantyWidgetData data{counts.total,
                            counts.active,
                            counts.expiringSoon,
                            counts.expired,
                            WarrantyViewModel::healthPercentage(warranties, moment),
                            {}};
    const auto next = nextToExpire(warranties.size(), kNextExpiringCount,
                                   [&](qsizetype i) { return warranties[i]->daysRemaining(moment); });
    for (const qsizetype i : next) {
        const WarrantyPtr &w = warranties[i];
        const int days = w->daysRemaining(moment);
        data.nextExpiring.append({w->name(), days, iconName(w->category()),
                                  statusForDaysRemaining(days) == WarrantyStatus::expiringSoon
                                      ? QStringLiteral("expiringSoon")
                                      : QStringLiteral("active")});
    }
    return data;
}

QByteArray WarrantyWidgetData::toJson() const
{
    QJsonArray items;
    for (const auto &item : nextExpiring)
        items.append(item.toJson());
    const QJsonObject object{
        {"total", total},
        {"active", active},
        {"expiringSoon", expiringSoon},
        {"expired", expired},
        {"healthPercentage", healthPercentage},
        {"nextExpiring", items},
    };
    // A slash only ever occurs inside a string here, so escaping every one is safe.
    return QJsonDocument(object).toJson(QJsonDocument::Compact).replace("/", "\\/");
}

std::optional<WarrantyWidgetData> WarrantyWidgetData::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const auto total = jsonInteger(o.value("total"));
    const auto active = jsonInteger(o.value("active"));
    const auto expiringSoon = jsonInteger(o.value("expiringSoon"));
    const auto expired = jsonInteger(o.value("expired"));
    const auto health = jsonInteger(o.value("healthPercentage"));
    const QJsonValue items = o.value("nextExpiring");
    if (!total || !active || !expiringSoon || !expired || !health || !items.isArray())
        return std::nullopt;
    WarrantyWidgetData data{*total, *active, *expiringSoon, *expired, *health, {}};
    for (const auto &value : items.toArray()) {
        const auto item = value.isObject() ? WidgetWarrantyItem::fromJson(value.toObject()) : std::nullopt;
        if (!item)
            return std::nullopt;
        data.nextExpiring.append(*item);
    }
    return data;
}

QString WarrantyWidgetData::appGroupPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("kestrova/") + appGroupIdentifier + QStringLiteral(".conf"));
}

void WarrantyWidgetData::saveToAppGroup(const QString &suitePath) const
{
    // QSettings writes through a temporary file and a rename: a reader sees one whole value.
    makeSettingsFilePrivate(suitePath);
    QSettings suite(suitePath, QSettings::IniFormat);
    suite.setValue(storageKey, toJson());
    suite.sync();
}

WarrantyWidgetData WarrantyWidgetData::loadFromAppGroup(const QString &suitePath)
{
    const QSettings suite(suitePath, QSettings::IniFormat);
    const QVariant stored = suite.value(storageKey);
    if (stored.typeId() != QMetaType::QByteArray)
        return emptyWidgetData();
    return fromJson(stored.toByteArray()).value_or(emptyWidgetData());
}

} // namespace kestrova
