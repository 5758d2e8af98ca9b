#pragma once

namespace kestrova {

// Qt's own texts (standard buttons, file dialogs, the context menus of text fields) in French,
// to match the rest of the interface.
class QtTranslations {
public:
    // Installs Qt's French catalogue into the running application; false when it is not
    // installed on this system, in which case Qt's texts stay in English.
    [[nodiscard]] static bool installFrench();
};

} // namespace kestrova
