// The journal of a session (VPC_JOURNAL): one line per event, "SECONDS EVENT ARGUMENTS".
#pragma once

#include <string>
#include <string_view>

namespace vpc {

// Appends `event` with the session time in front; does nothing when no journal was asked for.
void Journal(std::string_view event);

// A text as the journal shows it: in double quotes, code page 437 turned into UTF-8.
std::string Quoted(std::string_view text);

}  // namespace vpc
