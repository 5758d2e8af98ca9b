#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"
#include "detail/DetailStatus.h"

#include <QList>
#include <QString>

#include <optional>

namespace kestrova {

struct InfoCellContent {
    QString label;
    QString value;
    bool operator==(const InfoCellContent &) const = default;
};

// Where the time line's fill ends and its knob sits, for a track of a given width.
struct TimelineGeometry {
    double fillWidth = 0;
    double knobLeft = 0;
    static constexpr double knobSide = 16;
    static TimelineGeometry of(double progress, double trackWidth);
};

// Everything the detail sheet shows of one warranty at one moment, as texts.
struct WarrantyDetailContent {
    QString name;
    QString iconName;
    QString categoryColorName;
    // Present, possibly empty, when the warranty has a brand.
    std::optional<QString> brand;
    // Store, " • ", category name; an empty store keeps the separator.
    QString subtitle;
    std::optional<QString> referenceLine;
    DetailStatus status;
    QList<InfoCellContent> infoCells;
    bool hasReceipt = false;
    bool hasProductImage = false;
    std::optional<QString> notes;
    double progress = 0;
    QString purchaseDateShort;
    QString expirationDateShort;

    static WarrantyDetailContent of(const Warranty &warranty, const Moment &moment);
};

// The resale advertisement: lines joined by one line feed, none at the end.
QString vendreText(const Warranty &warranty, const Moment &moment);

} // namespace kestrova
