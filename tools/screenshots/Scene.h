#pragma once

#include "core/Clock.h"
#include "core/Warranty.h"
#include "ui/Theme.h"

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

namespace kestrova::screenshots {

// What every scene shares: the fixed clock, the sample records and the drawing helpers.
struct SceneContext {
    const FixedClock &clock;
    // Six varied warranties, newest purchase first, as the store's query gives them.
    WarrantyList sampleWarranties() const;
    void setScheme(ColorScheme scheme) const;
    // Shows the widget offscreen at the given size, lets layouts settle and grabs it.
    QImage grab(QWidget &widget, QSize size) const;
    // A sheet or alert drawn over its window, the way the window shows it.
    QImage withSheet(const QImage &window, QWidget &sheet) const;
    // Walks the window's Tab order from its first control and lays out, side by side, each
    // focused control with the window around it: one picture per focus state.
    QImage focusTour(QWidget &window, QSize size) const;
};

using SceneFunction = std::function<QImage(const SceneContext &)>;

// Registers a scene; the image is written as <name>.png. Used through KESTROVA_SCENE.
bool registerScene(const char *name, SceneFunction function);

} // namespace kestrova::screenshots

// One function per scene, in any file of this folder:
//   KESTROVA_SCENE(library_light) { ... return image; }
#define KESTROVA_SCENE(name)                                                                                 \
    static QImage scene_##name(const ::kestrova::screenshots::SceneContext &context);                        \
    [[maybe_unused]] static const bool registered_##name =                                                   \
        ::kestrova::screenshots::registerScene(#name, scene_##name);                                         \
    static QImage scene_##name([[maybe_unused]] const ::kestrova::screenshots::SceneContext &context)
