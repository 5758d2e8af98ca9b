/*
 * Converts a warranty item to a four-member JSON object and back; decoding gives nothing when a
 * member is missing or mistyped, or when the day count is not a whole number within qint64.
 */
#include "core/WidgetWarrantyItem.h"

#include <cmath>

namespace kestrova {

std::optional<qint64> jsonInteger(const QJsonValue &value)
{
    // A numeric string such as "12" is rejected here.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // 2^63 is the first double past the range of qint64.
    if (std::trunc(number) != number || number < -9223372036854775808.0 || number >= 9223372036854775808.0)
        return std::nullopt;
    // Only whole values within range reach this line: 12.0 gives 12, while 12.5 or 1e19 give
    // nothing.
    return value.toInteger();
}

QJsonObject WidgetWarrantyItem::toJson() const
{
    return {
        {"name", name},
        {"daysRemaining", daysRemaining},
        {"categoryIconName", categoryIconName},
        {"statusRawValue", statusRawValue},
    };
}

std::optional<WidgetWarrantyItem> WidgetWarrantyItem::fromJson(const QJsonObject &object)
{
    const QJsonValue name = object.value("name");
    const auto days = jsonInteger(object.value("daysRemaining"));
    const QJsonValue icon = object.value("categoryIconName");
    const QJsonValue status = object.value("statusRawValue");
    if (!name.isString() || !days || !icon.isString() || !status.isString())
        return std::nullopt;
    return WidgetWarrantyItem{name.toString(), *days, icon.toString(), status.toString()};
}

} // namespace kestrova
