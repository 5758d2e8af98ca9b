/*
 * Decodes the catalogue's JSON product reply into optional fields strictly: a known key of the
 * wrong type anywhere, down to a single media entry, rejects the whole reply, while absent or null
 * keys leave fields empty. manualURL then walks the decoded entries in order for the first one
 * typed as PDF.
 */
#include "platform/manuals/IcecatResponse.h"

#include "platform/http/HttpFetch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace kestrova {

namespace {

// Absent and null leave the field empty; another type than the expected one fails the decoding.
template <typename T, typename Read>
bool readOptional(const QJsonObject &object, const char *key, QJsonValue::Type type, std::optional<T> &field,
                  Read read)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return true;
    // The type is checked before the reader runs, so readers may rely on it; a reader's own
    // failure fails the field and with it the whole decoding.
    if (value.type() != type)
        return false;
    std::optional<T> decoded = read(value);
    if (!decoded)
        return false;
    field = std::move(decoded);
    return true;
}

std::optional<QString> readText(const QJsonValue &value)
{
    return value.toString();
}

std::optional<IcecatMedia> readMedia(const QJsonValue &value)
{
    // Entries of the list are not type-checked by readOptional, so a non-object entry is caught
    // here.
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    IcecatMedia media;
    if (!readOptional(object, "ContentType", QJsonValue::String, media.ContentType, readText) ||
        !readOptional(object, "URL", QJsonValue::String, media.URL, readText))
        return std::nullopt;
    return media;
}

std::optional<QList<IcecatMedia>> readMediaList(const QJsonValue &value)
{
    QList<IcecatMedia> list;
    // One bad entry fails the whole list, and so the whole reply; an empty array gives an empty
    // list, not an absent one.
    for (const QJsonValue &entry : value.toArray()) {
        std::optional<IcecatMedia> media = readMedia(entry);
        if (!media)
            return std::nullopt;
        list << *media;
    }
    return list;
}

std::optional<IcecatData> readData(const QJsonValue &value)
{
    IcecatData data;
    if (!readOptional(value.toObject(), "MultimediaObjects", QJsonValue::Array, data.MultimediaObjects,
                      readMediaList))
        return std::nullopt;
    return data;
}

} // namespace

std::optional<IcecatResponse> IcecatResponse::decode(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue status = object.value(QLatin1String("StatusCode"));
    double integral = 0;
    // StatusCode must be a JSON number with no fractional part and at most 1e9 in size, so the int
    // conversion cannot overflow: 200 passes, while 200.5, the string "200" or a missing key fail.
    if (!status.isDouble() || std::modf(status.toDouble(), &integral) != 0.0 || std::abs(integral) > 1e9)
        return std::nullopt;
    IcecatResponse response;
    response.StatusCode = int(integral);
    if (!readOptional(object, "data", QJsonValue::Object, response.data, readData))
        return std::nullopt;
    return response;
}

std::optional<QUrl> IcecatResponse::manualURL() const
{
    if (StatusCode != 200 || !data || !data->MultimediaObjects)
        return std::nullopt;
    for (const IcecatMedia &media : *data->MultimediaObjects) {
        // The match is case-insensitive, so "application/PDF" counts; entries without a type are
        // skipped rather than ending the search.
        if (!media.ContentType || !media.ContentType->toLower().contains(QStringLiteral("pdf")))
            continue;
        if (!media.URL)
            return std::nullopt;
        // StrictMode turns malformed text into an invalid URL, which isWebAddress then refuses.
        const QUrl url(*media.URL, QUrl::StrictMode);
        if (!HttpFetch::isWebAddress(url))
            return std::nullopt;
        return url;
    }
    return std::nullopt;
}

} // namespace kestrova
