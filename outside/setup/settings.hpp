// The settings file quimbo.cfg as the set-up dialogue reads and writes it: line 1 the sound flag, line 2
// the level tag, each ended by CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace outside {

inline constexpr const char* kSettingsFile = "quimbo.cfg";
inline constexpr const char* kFirstLevelTag = "q1";

struct Settings {
  std::optional<std::string> soundFlag;  // the first item, when there is one
  std::string levelTag = kFirstLevelTag;
};

// The file's first two items, read by the rules by which the game programs read items, so that the tag
// kept is the one the game-over program continues with. A tag that is missing, or that could not be
// written back as one line and read again as the same item, gives way to the first level's.
Settings ReadSettings(std::string_view text);

// The file's whole new text.
std::string SettingsText(std::string_view soundFlag, std::string_view levelTag);

}  // namespace outside
