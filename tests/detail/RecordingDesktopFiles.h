/*
 * Test doubles for the desktop's file services. RecordingOpener logs each path it is asked to open
 * and answers later with a set result. ScriptedSavePanel logs each question and returns a set
 * destination. RecordingDesktopFiles builds a DesktopFiles on top of both fakes.
 */
#pragma once

#include "platform/files/DesktopFiles.h"

#include <QStringList>
#include <QTimer>

namespace kestrova::test {

// Records what would have been opened or asked, and answers the save panel as told.
class RecordingOpener final : public DefaultAppOpener {
public:
    void openFile(const QString &path, QObject *context, UrlOpener::Done done) override
    {
        opened << path;
        // The answer is copied now and delivered from the event loop, so the caller sees a late
        // reply, and none at all if context is destroyed first.
        QTimer::singleShot(0, context, [done = std::move(done), answer = answer] { done(answer); });
    }
    QStringList opened;
    Result<> answer;
};

class ScriptedSavePanel final : public SavePanel {
public:
    std::optional<QString> chooseDestination(QWidget *, const QString &proposedName,
                                             const QStringList &nameFilters) override
    {
        ++asked;
        lastProposedName = proposedName;
        lastFilters = nameFilters;
        return answer;
    }
    std::optional<QString> answer;
    int asked = 0;
    QString lastProposedName;
    QStringList lastFilters;
};

struct RecordingDesktopFiles {
    RecordingOpener opener;
    ScriptedSavePanel savePanel;
    // Declared after opener and savePanel, so both are constructed before files takes them.
    DesktopFiles files{opener, savePanel};
};

} // namespace kestrova::test
