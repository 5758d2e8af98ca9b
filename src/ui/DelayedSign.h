#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace kestrova {

// Whether a sign of work under way shows: only once the work has lasted `delay`, so that work
// over in a moment does not flash it.
class DelayedSign final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultDelay{500};

    explicit DelayedSign(std::chrono::milliseconds delay = kDefaultDelay, QObject *parent = nullptr);

    // Work starts (the delay runs from here) or ends (the sign goes at once).
    void setBusy(bool busy);
    bool isShown() const { return m_shown; }

signals:
    void shownChanged(bool shown);

private:
    void setShown(bool shown);

    QTimer m_delay;
    bool m_busy = false;
    bool m_shown = false;
};

} // namespace kestrova
