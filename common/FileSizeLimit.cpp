/*
 * Sets SIGXFSZ to ignored for the whole process, every thread included.
 */
#include "FileSizeLimit.h"

#include <csignal>

namespace korvath {

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace korvath
