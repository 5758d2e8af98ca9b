/*
 * Saves the library window's floating geometry, maximised flag and display scale as six
 * comma-separated fields, and reads them back. On reopening, it turns the saved geometry into the
 * current run's pixels. Parsing gives nothing for text with the wrong number of fields, fields
 * that are not numbers, a non-positive or non-finite scale, an empty rectangle, or a maximised
 * flag other than 0 or 1. restore() rescales the kept geometry, grows it to the least size and
 * leaves WindowPlacement to fit it within the free area.
 */
#include "library/RememberedPlacement.h"

#include <QStringList>

#include <cmath>

namespace kestrova {

namespace {

constexpr int kFields = 6;

// Multiplies each coordinate and size by the ratio and rounds to the nearest integer. For example,
// with ratio 2, (100, 50, 800, 600) becomes (200, 100, 1600, 1200).
QRect rescaled(QRect geometry, qreal ratio)
{
    const auto scaled = [ratio](int value) { return static_cast<int>(std::lround(value * ratio)); };
    return {scaled(geometry.x()), scaled(geometry.y()), scaled(geometry.width()), scaled(geometry.height())};
}

} // namespace

RememberedPlacement::RememberedPlacement(QRect normalGeometry, bool maximised, qreal scale)
    : m_normalGeometry(normalGeometry)
    , m_maximised(maximised)
    , m_scale(scale)
{
}

QString RememberedPlacement::toText() const
{
    const QRect g = m_normalGeometry;
    // Field order is x, y, width, height, maximised as 0 or 1, then scale, for example
    // "100,50,800,600,1,1.5"; fromText reads the fields back in this order.
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(m_maximised ? 1 : 0)
        .arg(m_scale);
}

std::optional<RememberedPlacement> RememberedPlacement::fromText(const QString &text)
{
    const QStringList fields = text.split(u',');
    if (fields.size() != kFields)
        return std::nullopt;
    // Only the first five fields are integers: geometry plus the maximised flag; the sixth, the
    // scale, is read as a double below.
    int numbers[kFields - 1] = {};
    for (int i = 0; i < kFields - 1; ++i) {
        bool ok = false;
        numbers[i] = fields[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    bool ok = false;
    const qreal scale = fields[kFields - 1].toDouble(&ok);
    const QRect geometry(numbers[0], numbers[1], numbers[2], numbers[3]);
    // `!(scale > 0)` also rejects NaN, and isfinite rejects infinity; isEmpty rejects a zero or
    // negative width or height.
    if (!ok || !(scale > 0) || !std::isfinite(scale) || geometry.isEmpty() || numbers[4] < 0 ||
        numbers[4] > 1)
        return std::nullopt;
    return RememberedPlacement(geometry, numbers[4] == 1, scale);
}

RememberedPlacement::Placement RememberedPlacement::restore(const std::optional<RememberedPlacement> &kept,
                                                            QRect available, qreal scale, QSize least,
                                                            QMargins decoration)
{
    // A current scale of zero or less is treated like having nothing kept, since the ratio below
    // divides by it; the result is then never maximised.
    if (!kept || !(scale > 0))
        return {WindowPlacement::firstGeometry(WindowPlacement::kFirstSize, available, decoration), false};
    // The ratio is the old scale over the new one: kept at 2 and opened at 1, each size doubles in
    // device-independent pixels.
    QRect geometry = rescaled(kept->normalGeometry(), kept->scale() / scale);
    // Grown to its least size before it is brought within the room, not after, off the screen.
    geometry.setSize(geometry.size().expandedTo(least));
    return {WindowPlacement::keptWithin(geometry, available, decoration), kept->maximised()};
}

} // namespace kestrova
