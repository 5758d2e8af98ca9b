#pragma once

#include "platform/NotificationCenterProtocol.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QTimer>

namespace kestrova::test {

// Records what a notification centre is asked to do; answers permission as told, later. Read
// what it recorded once the caller's work is over: the calls may come from another thread.
class FakeNotificationCenter final : public NotificationCenterProtocol {
public:
    void addNotificationRequest(const NotificationRequest &request, Completion completion = {}) override
    {
        calls << QStringLiteral("add ") + request.identifier;
        pending.removeIf([&](const NotificationRequest &r) { return r.identifier == request.identifier; });
        pending.append(request);
        if (completion)
            completion(addError ? Result<>(Failure{*addError}) : Result<>());
    }

    void removeAllPendingNotificationRequests() override
    {
        removalThread = QThread::currentThread();
        calls << QStringLiteral("removeAll");
        pending.clear();
    }

    void replacePendingNotificationRequests(const QList<NotificationRequest> &requests,
                                            const QSet<QString> &kept,
                                            const Completion &completion = {}) override
    {
        keptIfDue = kept;
        NotificationCenterProtocol::replacePendingNotificationRequests(requests, kept, completion);
    }

    void requestAuthorization(AuthorizationReply reply) override
    {
        ++authorizationRequests;
        const bool granted = grant;
        const auto error = authorizationError;
        QTimer::singleShot(0, [reply, granted, error] {
            reply(error ? Result<bool>(Failure{*error}) : Result<bool>(granted));
        });
    }

    QStringList pendingIdentifiers() const
    {
        QStringList ids;
        for (const auto &r : pending)
            ids << r.identifier;
        return ids;
    }

    QList<NotificationRequest> pending;
    // Where the last removal ran.
    QThread *removalThread = nullptr;
    QStringList calls;
    // What the last replacement named as kept when due.
    QSet<QString> keptIfDue;
    int authorizationRequests = 0;
    bool grant = true;
    std::optional<QString> authorizationError;
    std::optional<QString> addError;
};

} // namespace kestrova::test
