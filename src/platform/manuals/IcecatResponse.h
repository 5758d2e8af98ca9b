#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace kestrova {

// The parts of the catalogue's product reply that hold its documents; fields carry the JSON keys'
// spelling.
struct IcecatMedia {
    std::optional<QString> ContentType;
    std::optional<QString> URL;
};

struct IcecatData {
    std::optional<QList<IcecatMedia>> MultimediaObjects;
};

struct IcecatResponse {
    int StatusCode = 0;
    std::optional<IcecatData> data;

    // None when the JSON does not decode: no integer StatusCode, or a known key of the wrong type.
    // Unknown keys are ignored; null counts as absent.
    static std::optional<IcecatResponse> decode(const QByteArray &json);

    // The address of the first document whose type mentions PDF. That first entry decides alone:
    // without a usable web address there is no manual here, whatever follows.
    std::optional<QUrl> manualURL() const;
};

} // namespace kestrova
