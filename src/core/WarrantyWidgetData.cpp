#include "core/WarrantyWidgetData.h"

#include "core/WarrantySorting.h"
#include "core/WarrantyStatus.h"
#include "core/WarrantyViewModel.h"
#include "platform/files/UserFileWriter.h"

#include <QDir>
#include <QFileInfo>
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

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The suite's file as QSettings writes raw bytes under one key, for QSettings and readers of its
// format: a \x escape runs on through the hex digits that follow it, so those are escaped too.
QByteArray settingsFile(const QString &key, const QByteArray &value)
{
    QByteArray escaped = "@ByteArray(";
    bool afterHexEscape = false;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool hex = byte < 0x20 || byte >= 0x7f || (afterHexEscape && isHexDigit(c));
        if (hex)
            escaped += "\\x" + QByteArray::number(byte, 16);
        else if (c == '"' || c == '\\')
            escaped += '\\' + QByteArray(1, c);
        else
            escaped += c;
        afterHexEscape = hex;
    }
    escaped += ')';
    if (escaped.contains(';') || escaped.contains(',') || escaped.contains('='))
        escaped = '"' + escaped + '"';
    return "[General]\n" + key.toUtf8() + '=' + escaped + '\n';
}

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

Result<> WarrantyWidgetData::saveToAppGroup(const QString &suitePath) const
{
    // Not through QSettings, which kept a failed write to itself and, on a full disk, left the empty
    // file made for its permissions. Each save replaces the whole file: nothing else is in the suite.
    QDir().mkpath(QFileInfo(suitePath).absolutePath());
    return UserFileWriter::write(suitePath, settingsFile(storageKey, toJson()),
                                 UserFileWriter::Readers::ownerOnly);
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
