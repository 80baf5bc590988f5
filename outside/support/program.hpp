// What every stand-in does at its start and its end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace outside {

// Writes `utf8` to standard error behind the program's name, so that the message survives the window.
void ReportError(std::string_view utf8);

// A length of time as the journal gives it: seconds with six decimals.
std::string Seconds(std::uint64_t ns);

// Ends the stand-in: its end snapshot (when snapshots are taken), then exit with `code`.
[[noreturn]] void Finish(int code);

}  // namespace outside
