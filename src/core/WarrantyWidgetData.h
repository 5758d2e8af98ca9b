#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"
#include "core/WidgetWarrantyItem.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace kestrova {

// The summary of the user's warranties read by widgets outside the application, stored as
// JSON in a settings file shared with them.
struct WarrantyWidgetData {
    qint64 total = 0;
    qint64 active = 0;
    qint64 expiringSoon = 0;
    qint64 expired = 0;
    qint64 healthPercentage = 0;
    QList<WidgetWarrantyItem> nextExpiring;

    static const QString appGroupIdentifier;
    static const QString storageKey;
    static WarrantyWidgetData emptyWidgetData() { return {}; }

    // The summary of `warranties` (newest purchase first) at `moment`.
    static WarrantyWidgetData summarize(const WarrantyList &warranties, const Moment &moment);

    // Compact JSON with every slash escaped, as readers of the shared summary expect.
    QByteArray toJson() const;
    static std::optional<WarrantyWidgetData> fromJson(const QByteArray &json);

    // Replaces the stored summary whole, or leaves it as it was and says why.
    [[nodiscard]] Result<> saveToAppGroup(const QString &suitePath = appGroupPath()) const;
    // The stored summary, or the empty one when there is none or it cannot be read.
    static WarrantyWidgetData loadFromAppGroup(const QString &suitePath = appGroupPath());
    // The settings file of the shared suite, named after it.
    static QString appGroupPath();

    bool operator==(const WarrantyWidgetData &) const = default;
};

} // namespace kestrova
