#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace kestrova {

// One reminder handed to a notification centre. The trigger is a wall-clock moment
// (date, hour, minute) read in the time zone in force when it comes due.
struct NotificationRequest {
    QString identifier;
    QString title;
    QString body;
    QVariantMap userInfo;
    QDate fireDate;
    QTime fireTime;
    bool repeats = false;
    // What the texts are about (a product) and the wall-clock moment they speak of (its warranty's
    // end), when the texts count the days to it: a request shown on a later day than its own is
    // worded again for the days then left, and dropped once that moment has passed.
    QString subject;
    QDate deadlineDate;
    QTime deadlineTime;

    bool operator==(const NotificationRequest &) const = default;
};

// The request as it is to be shown at `shownAt`, read in `zone`, or none when it is no longer to be
// shown at all.
using RequestRewording = std::function<std::optional<NotificationRequest>(
    const NotificationRequest &request, const QDateTime &shownAt, const QTimeZone &zone)>;

} // namespace kestrova
