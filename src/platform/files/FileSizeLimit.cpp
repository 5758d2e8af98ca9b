/*
 * Sets SIGXFSZ to ignored once per process, through a static's initialiser.
 */
#include "platform/files/FileSizeLimit.h"

#include <csignal>

namespace kestrova {

void surviveFileSizeLimit()
{
    static const bool ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)ignored;
}

} // namespace kestrova
