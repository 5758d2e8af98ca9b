/*
 * A queue of stages, run either one per event-loop turn through a zero timer or all at once by
 * finish(). Stages added while one runs are inserted right after it, at m_insertAt.
 */
#include "ui/StagedBuild.h"

#include <QTimer>

namespace kestrova {

StagedBuild::StagedBuild(QObject *parent)
    : QObject(parent)
{
}

void StagedBuild::add(Stage stage)
{
    if (m_running)
        m_stages.insert(m_insertAt++, std::move(stage));
    else
        m_stages.append(std::move(stage));
}

void StagedBuild::runOverTurns()
{
    // A zero timer comes after the input and drawing already waiting.
    QTimer::singleShot(0, this, &StagedBuild::turn);
}

void StagedBuild::finish()
{
    while (!m_stages.isEmpty())
        runNext();
}

void StagedBuild::turn()
{
    if (m_stages.isEmpty())
        return;
    ++m_turnsTaken;
    runNext();
    if (!m_stages.isEmpty())
        runOverTurns();
}

void StagedBuild::runNext()
{
    // Taken off the queue before it runs, so the stages it adds land at the front, ahead of older
    // ones.
    const Stage stage = m_stages.takeFirst();
    m_running = true;
    m_insertAt = 0;
    stage();
    m_running = false;
    ++m_stagesRun;
    if (m_stages.isEmpty())
        emit finished();
}

} // namespace kestrova
