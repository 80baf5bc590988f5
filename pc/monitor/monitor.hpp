// The monitor of a game session: the window of the virtual PC for as long as the session lasts.
//
// It is started by the session's first program, whose process stays the same through every hand-over
// (exec), and it ends with that process: at once, or, when the display was left with a picture on purpose,
// once the picture has been looked at (a key, or closing the window). Closing the window while the session
// runs switches the PC off; the programs end at their next platform operation, and the monitor waits for
// them before it goes.
#pragma once

#include <sys/types.h>

namespace monitor {

// Runs the monitor for the session whose first program is `game`; tells that program on `replyFd` "ok"
// once the window is open, or why it cannot be. Returns the exit code.
int Run(pid_t game, int replyFd);

}  // namespace monitor
