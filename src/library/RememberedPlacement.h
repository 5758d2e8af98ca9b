#pragma once

#include "ui/WindowPlacement.h"

#include <QRect>
#include <QString>

#include <optional>

namespace kestrova {

// Where the library window was when it last closed, and how it comes back on the screen it opens
// on now. The geometry is the floating one, also while maximised, in the device-independent
// pixels of the run that remembered it; that run's scale turns it into another run's pixels.
class RememberedPlacement {
public:
    RememberedPlacement(QRect normalGeometry, bool maximised, qreal scale);

    QRect normalGeometry() const { return m_normalGeometry; }
    bool maximised() const { return m_maximised; }
    qreal scale() const { return m_scale; }

    // The text kept in the preferences, and back: none for text of another form or an empty or
    // unscaled geometry.
    QString toText() const;
    static std::optional<RememberedPlacement> fromText(const QString &text);

    struct Placement {
        // The floating geometry, within the room of the free area.
        QRect geometry;
        bool maximised = false;
        bool operator==(const Placement &) const = default;
    };
    // How a window whose least size is `least` opens on a screen whose free area is `available` at
    // `scale`: as large a part of the screen's pixels as before, or its least size, brought within
    // the room there, maximised as before. With nothing remembered, the first size, centred.
    static Placement restore(const std::optional<RememberedPlacement> &kept, QRect available, qreal scale,
                             QSize least = {}, QMargins decoration = WindowPlacement::kDecorationAllowance);

    bool operator==(const RememberedPlacement &) const = default;

private:
    QRect m_normalGeometry;
    bool m_maximised = false;
    qreal m_scale = 1;
};

} // namespace kestrova
