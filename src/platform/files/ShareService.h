#pragma once

#include <QByteArray>
#include <QString>

namespace kestrova {

// Hands a text or a document to the desktop's sharing facility.
class ShareService {
public:
    virtual ~ShareService() = default;
    // `subject` and `message` go with the text where the facility has room for them.
    virtual void shareText(const QString &text, const QString &subject, const QString &message) = 0;
    virtual void shareData(const QByteArray &data, const QString &mimeType) = 0;
};

} // namespace kestrova
