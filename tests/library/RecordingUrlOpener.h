#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace kestrova {

// Records the addresses it is asked to open instead of starting a browser, and answers as told,
// through the event loop as the desktop's opener does.
class RecordingUrlOpener final : public UrlOpener {
public:
    void openUrl(const QUrl &url, QObject *context, Done done) override
    {
        opened.append(url);
        QTimer::singleShot(0, context, [done = std::move(done), answer = answer] { done(answer); });
    }

    QList<QUrl> opened;
    Result<> answer;
};

} // namespace kestrova
