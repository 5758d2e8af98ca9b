/*
 * Builds reminder requests for the desktop tests and lists the identifiers of a request list in
 * order, so whole pending sets can be compared as string lists.
 */
#pragma once

#include "platform/NotificationRequest.h"

#include <QList>
#include <QStringList>

namespace kestrova::test {

inline NotificationRequest reminderRequest(const QString &identifier, QDate date, QTime time,
                                           const QString &title, const QString &body)
{
    // Fields left unset here, such as subject and deadline, keep their defaults; tests set them
    // afterwards where needed.
    NotificationRequest request;
    request.identifier = identifier;
    request.title = title;
    request.body = body;
    request.fireDate = date;
    request.fireTime = time;
    return request;
}

inline QStringList identifiers(const QList<NotificationRequest> &requests)
{
    // Keeps the input order, so comparing two results also checks the order.
    QStringList ids;
    for (const NotificationRequest &request : requests)
        ids << request.identifier;
    return ids;
}

} // namespace kestrova::test
