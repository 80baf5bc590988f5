// Starting the window of a session that is not headless, and keeping watch over it.
#pragma once

#include "machine.hpp"

namespace vpc {

// The monitor's program file, found beside the program that starts it.
constexpr const char* kMonitorFileName = "vpc-monitor";

// Starts the monitor process that shows the display, feeds the keyboard and sounds the speaker, and waits
// until its window is open. Without a window the program says why in one line and exits with code 2.
void LaunchMonitor(Machine& machine);

// Watches the monitor from the process that started it (its pid survives every exec): when the monitor
// ends before the PC was switched off, the session goes down with a message on standard error. Called by
// every program of a session with a window; only the monitor's parent ever hears of its end.
void WatchMonitor(Machine& machine);

// Whether this process saw the monitor end unexpectedly.
bool MonitorLost();

}  // namespace vpc
