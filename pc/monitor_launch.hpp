// Starting the window of a session that is not headless.
#pragma once

#include "machine.hpp"

namespace vpc {

// Starts the monitor process that shows the display, feeds the keyboard and sounds the speaker.
void LaunchMonitor(Machine& machine);

}  // namespace vpc
