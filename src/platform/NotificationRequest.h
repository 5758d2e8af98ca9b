#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariantMap>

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

    bool operator==(const NotificationRequest &) const = default;
};

} // namespace kestrova
