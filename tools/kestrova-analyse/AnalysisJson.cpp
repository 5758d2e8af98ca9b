/*
 * Builds JSON text by hand from parsed warranty information. Each value is encoded alone through
 * QJsonDocument, and object joins name and value pairs in the order given, where QJsonObject would
 * sort them. analysisJson and errorJson each return one compact object for a file, with absent
 * optional fields written as null and products as an array of objects.
 */
#include "AnalysisJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <optional>
#include <utility>

namespace kestrova {

namespace {

// QJsonObject sorts its members; writing them by hand keeps the documented order.
QString encoded(const QJsonValue &value)
{
    // QJsonDocument holds only an array or object, so the value is wrapped in a one-element array
    // and mid strips the brackets: "x" becomes ["x"], then "x".
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

template <typename T> QJsonValue orNull(const std::optional<T> &value)
{
    // Works for any optional whose content QJsonValue can be built from; an empty optional becomes
    // null.
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue categoryValue(const std::optional<WarrantyCategory> &category)
{
    // The category is written as its rawValue rather than as the enum itself.
    return category ? QJsonValue(rawValue(*category)) : QJsonValue(QJsonValue::Null);
}

QString object(const QList<std::pair<const char *, QString>> &members)
{
    QStringList parts;
    for (const auto &[name, value] : members)
        parts.append(encoded(QString::fromLatin1(name)) + u':' + value);
    return u'{' + parts.join(u',') + u'}';
}

QString productJson(const ProductInfo &product)
{
    // Unlike the other fields, category is always present for a product and is written without a
    // null case.
    return object({
        {"name", encoded(product.name)},
        {"reference", encoded(orNull(product.reference))},
        {"price", encoded(orNull(product.price))},
        {"category", encoded(rawValue(product.category))},
        {"brand", encoded(orNull(product.brand))},
        {"warrantyMonths", encoded(orNull(product.warrantyMonths))},
        {"isSelected", encoded(product.isSelected)},
    });
}

} // namespace

QString analysisJson(const QString &file, const ParsedWarrantyInfo &info)
{
    QStringList products;
    for (const ProductInfo &product : info.products)
        products.append(productJson(product));
    // Converted to local time before taking the date, so the printed day is the local calendar
    // day, as yyyy-MM-dd.
    const std::optional<QString> date =
        info.purchaseDate ? std::optional(info.purchaseDate->toLocalTime().date().toString(Qt::ISODate))
                          : std::nullopt;
    return object({
        {"file", encoded(file)},
        {"productName", encoded(orNull(info.productName))},
        {"store", encoded(orNull(info.store))},
        {"purchaseDate", encoded(orNull(date))},
        {"price", encoded(orNull(info.price))},
        {"category", encoded(categoryValue(info.category))},
        {"warrantyMonths", encoded(orNull(info.warrantyMonths))},
        {"products", u'[' + products.join(u',') + u']'},
    });
}

QString errorJson(const QString &file, const QString &error)
{
    // An error object carries only the file and the message, with no analysis members.
    return object({{"file", encoded(file)}, {"error", encoded(error)}});
}

} // namespace kestrova
