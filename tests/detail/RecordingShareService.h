#pragma once

#include "platform/files/ShareService.h"

#include <QStringList>

namespace kestrova::test {

class RecordingShareService final : public ShareService {
public:
    void shareText(const QString &text, const QString &subject, const QString &message) override
    {
        texts << text;
        subjects << subject;
        messages << message;
    }
    void shareData(const QByteArray &bytes, const QString &mimeType) override
    {
        data << bytes;
        mimeTypes << mimeType;
    }
    QStringList texts, subjects, messages, mimeTypes;
    QList<QByteArray> data;
};

} // namespace kestrova::test
