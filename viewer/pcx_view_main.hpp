// The picture viewer: shows the PCX picture named by its first argument and leaves it on the screen.
#pragma once

namespace pcxview {

// Runs the viewer; the result is the exit code: 0, or the number of the runtime error it reported.
int PcxViewMain(int argc, char** argv);

}  // namespace pcxview
