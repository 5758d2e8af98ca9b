#pragma once

#include <QList>
#include <QObject>

#include <functional>

namespace kestrova {

// Work done in stages, one per turn of the event loop, so that none holds the interface thread
// for long; or all that is left at once, when its result is needed now. A stage may add stages:
// they run right after it, in the order added.
class StagedBuild final : public QObject {
    Q_OBJECT

public:
    using Stage = std::function<void()>;

    explicit StagedBuild(QObject *parent = nullptr);

    void add(Stage stage);
    // From the next turn of the event loop on, each turn runs one stage.
    void runOverTurns();
    // Runs every stage left, now.
    void finish();

    bool isDone() const { return m_stages.isEmpty() && !m_running; }
    int stagesRun() const { return m_stagesRun; }
    // The turns of the event loop that ran a stage.
    int turnsTaken() const { return m_turnsTaken; }

signals:
    void finished();

private:
    void runNext();
    void turn();

    QList<Stage> m_stages;
    // Where a stage adds the stages it brings, while it runs.
    qsizetype m_insertAt = 0;
    bool m_running = false;
    int m_stagesRun = 0;
    int m_turnsTaken = 0;
};

} // namespace kestrova
