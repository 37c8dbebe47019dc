/*
 * Sets SIGXFSZ to be ignored for the whole process.
 */
#include "app/FileSizeSignal.h"

#include <csignal>

namespace files {

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace files
