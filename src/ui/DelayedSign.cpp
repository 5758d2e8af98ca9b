/*
 * A single-shot timer started when work begins shows the sign after the delay. Ending the work
 * stops it and hides the sign, and shownChanged fires only on real changes.
 */
#include "ui/DelayedSign.h"

namespace kestrova {

DelayedSign::DelayedSign(std::chrono::milliseconds delay, QObject *parent)
    : QObject(parent)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(delay);
    connect(&m_delay, &QTimer::timeout, this, [this] { setShown(true); });
}

void DelayedSign::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy) {
        m_delay.start();
    } else {
        m_delay.stop();
        setShown(false);
    }
}

void DelayedSign::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged(shown);
}

} // namespace kestrova
