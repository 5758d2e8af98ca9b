/*
 * Builds one process-wide DesktopFiles whose references point at static services constructed
 * before it, so they outlive it.
 */
#include "platform/files/DesktopFiles.h"

#include "platform/files/DesktopDefaultAppOpener.h"
#include "platform/files/FileDialogSavePanel.h"

namespace kestrova {

DesktopFiles &DesktopFiles::system()
{
    static DesktopDefaultAppOpener opener;
    static FileDialogSavePanel savePanel;
    static DesktopFiles files{opener, savePanel};
    return files;
}

} // namespace kestrova
