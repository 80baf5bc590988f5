/*
 * Turns the text of the settings file into Settings and back, leaving the file access to the
 * caller. Only the tag is checked here; the sound flag is passed on as it was read.
 */
#include "setup/settings.hpp"

#include <algorithm>

#include "common/item_reader.hpp"

namespace outside {
namespace {

constexpr std::size_t kLongestTag = 64;

// Printable characters only, and none that the item reader treats specially.
bool WritableTag(const std::string& tag) {
  if (tag.empty() || tag.size() > kLongestTag) return false;
  // Bytes from 128 up fail whether char is signed or not: they are either negative or above 126.
  return std::all_of(tag.begin(), tag.end(), [](char c) { return c > ' ' && c < 127 && c != '"' && c != ','; });
}

}  // namespace

Settings ReadSettings(std::string_view text) {
  Settings settings;
  quimbo::ItemReader items{std::string(text)};
  settings.soundFlag = items.Next();
  // An empty file ends here with no flag and the default tag.
  if (!settings.soundFlag) return settings;
  std::optional<std::string> tag = items.Next();
  if (tag && WritableTag(*tag)) settings.levelTag = *tag;
  return settings;
}

std::string SettingsText(std::string_view soundFlag, std::string_view levelTag) {
  return std::string(soundFlag) + "\r\n" + std::string(levelTag) + "\r\n";
}

}  // namespace outside
