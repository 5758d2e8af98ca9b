/*
 * Builds the shared desktop once. Statics are destroyed in reverse order, so files never outlives
 * opener or savePanel.
 */
#include "ui/SystemDesktopFiles.h"

#include "platform/files/DesktopDefaultAppOpener.h"
#include "ui/FileDialogSavePanel.h"

namespace kestrova {

DesktopFiles &systemDesktopFiles()
{
    static DesktopDefaultAppOpener opener;
    static FileDialogSavePanel savePanel;
    static DesktopFiles files{opener, savePanel};
    return files;
}

} // namespace kestrova
