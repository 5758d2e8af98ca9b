#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kestrova {

// One warranty of the summary shown outside the application.
struct WidgetWarrantyItem {
    QString name;
    qint64 daysRemaining = 0;
    QString categoryIconName;
    QString statusRawValue;

    // Two items with the same product name share an id.
    const QString &id() const { return name; }

    QJsonObject toJson() const;
    // Every member is required, with its type; unknown members are ignored.
    static std::optional<WidgetWarrantyItem> fromJson(const QJsonObject &object);

    bool operator==(const WidgetWarrantyItem &) const = default;
};

// A JSON integer as a decoder of integers accepts it: a number without a fractional part.
std::optional<qint64> jsonInteger(const QJsonValue &value);

} // namespace kestrova
