/*
 * Builds and edits key scripts as plain text, one line at a time.
 */
#include "key_script.hpp"

#include <algorithm>
#include <sstream>

namespace quimbo::testing {

std::string EachFrame(int first, int last, const std::string& action) {
  std::string script;
  for (int f = first; f <= last; ++f) script += "f=" + std::to_string(f) + " " + action + "\n";
  return script;
}

std::string ShiftFrames(const std::string& script, int frames) {
  std::istringstream lines(script);
  std::string line, shifted;
  while (std::getline(lines, line)) {
    if (line.starts_with("f=")) {
      std::size_t end = line.find_first_not_of("0123456789", 2);
      int frame = std::stoi(line.substr(2, end - 2));
      // Shifting by -5 turns both f=3 and f=5 into f=1, so early lines can pile up on one frame in
      // their old order.
      line = "f=" + std::to_string(std::max(1, frame + frames)) + (end == std::string::npos ? "" : line.substr(end));
    }
    shifted += line + "\n";
  }
  return shifted;
}

std::string FramesBefore(const std::string& script, int frame) {
  std::istringstream lines(script);
  std::string line, start;
  while (std::getline(lines, line) && line.starts_with("f=") && std::stoi(line.substr(2)) < frame) start += line + "\n";
  return start;
}

}  // namespace quimbo::testing
