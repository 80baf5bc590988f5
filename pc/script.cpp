/*
 * Turns a key script into a list of events and lets them happen strictly in file order. LoadScript
 * fills `events` through ParseScript; RunDueEvents then tests just the event at the session's
 * `scriptNext`, so a later event whose condition already holds waits for those before it. The list
 * and the ReadKey count belong to the process, while the position lies in the shared session, so
 * the next program goes on where the last one stopped. LoadScript has to run first: with an empty
 * list nothing is ever due.
 */
#include "script.hpp"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "clock.hpp"
#include "cp437.hpp"
#include "file_names.hpp"
#include "journal.hpp"
#include "keyboard.hpp"
#include "session.hpp"
#include "snapshot.hpp"

namespace vpc {
namespace {

std::vector<ScriptEvent> events;
// Process memory, not session state: after an exec the count starts again at 0, so f=3 waits for
// the third call of the program that runs then.
std::uint32_t readKeyCalls = 0;

[[noreturn]] void Bad(int line, const std::string& what) {
  throw std::runtime_error("key script line " + std::to_string(line) + ": " + what);
}

std::string_view Trim(std::string_view s) {
  auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The next word of `rest`, which moves on behind it.
std::string_view Word(std::string_view& rest) {
  // Just one blank behind the word is used up: with two blanks between "type" and "x", the second
  // stays in `rest` in front of the x.
  rest = Trim(rest);
  auto end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return word;
}

// A comment starts at a '#' that begins a word.
std::string_view WithoutComment(std::string_view s) {
  // Position 0 counts as the start of a word because Word has already taken the blank that stood
  // before it.
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) return s.substr(0, i);
  }
  return s;
}

void ParseWhen(std::string_view word, ScriptEvent& event) {
  if (word.size() < 3 || word[1] != '=') Bad(event.line, "expected t=SECONDS, f=N or p=NAME");
  std::string value(word.substr(2));
  char* end = nullptr;
  switch (word[0]) {
    case 't': {
      auto ns = SecondsToNs(value);
      if (!ns) Bad(event.line, "bad time " + value);
      event.when = ScriptEvent::When::Time;
      event.timeNs = *ns;
      break;
    }
    case 'f': {
      long n = std::strtol(value.c_str(), &end, 10);
      // The length check above leaves at least one character here, so an `end` at the terminator
      // means strtol took in the whole value; "5x" stops at the x and is refused.
      if (*end != '\0' || n < 0) Bad(event.line, "bad ReadKey count " + value);
      event.when = ScriptEvent::When::ReadKeyCall;
      event.readKeyCall = static_cast<std::uint32_t>(n);
      break;
    }
    case 'p':
      event.when = ScriptEvent::When::ProgramStarted;
      event.program = value;
      break;
    default:
      Bad(event.line, "expected t=SECONDS, f=N or p=NAME");
  }
}

std::uint8_t ShiftBits(int line, std::string_view name) {
  if (name == "rshift") return kRightShift;
  if (name == "lshift") return kLeftShift;
  if (name == "ctrl") return kCtrl;
  if (name == "alt") return kAlt;
  Bad(line, "unknown shift key " + std::string(name));
}

ScriptEvent ParseLine(std::string_view line, int number) {
  ScriptEvent event;
  event.line = number;
  std::string_view rest = line;
  ParseWhen(Word(rest), event);
  std::string_view action = Word(rest);
  if (action == "type") {
    // Everything after the one blank behind "type" is typed, blanks included.
    event.action = ScriptEvent::Action::Type;
    std::string text = cp437::FromUtf8(rest);
    for (char c : text) event.keys.push_back(CharacterKey(static_cast<std::uint8_t>(c)));
    // Returning here skips the check for leftovers below, so a '#' in the text is typed and starts
    // no comment.
    return event;
  }
  if (action == "key") {
    event.action = ScriptEvent::Action::Key;
    std::string name = cp437::FromUtf8(Word(rest));
    auto code = KeyByName(name);
    if (!code) Bad(number, "unknown key " + name);
    event.keys.push_back(*code);
  } else if (action == "down" || action == "up") {
    event.action = action == "down" ? ScriptEvent::Action::Down : ScriptEvent::Action::Up;
    event.shiftBits = ShiftBits(number, Word(rest));
  } else if (action == "snap") {
    event.action = ScriptEvent::Action::Snap;
    event.argument = std::string(Word(rest));
    if (event.argument.empty()) Bad(number, "snap needs a name");
    // The picture goes into the snapshot directory and nowhere else.
    if (!IsBareName(event.argument)) Bad(number, "a snapshot name is a bare name, not " + event.argument);
  } else if (action == "quit") {
    event.action = ScriptEvent::Action::Quit;
  } else {
    Bad(number, "unknown action " + std::string(action));
  }
  // The argument word is already taken off, so a '#' that begins it belongs to the argument; only
  // what follows may be a comment.
  if (!Trim(WithoutComment(rest)).empty()) Bad(number, "unexpected " + std::string(Trim(rest)));
  return event;
}

// True when the program runs now or was started since the last event happened, upper and lower
// case alike. startNames is a ring of eight: with 12 starts and `since` = 2, starts 2 and 3 are
// passed over because 10 and 11 took their slots, and 4 to 11 are compared.
bool ProgramHasStarted(const Session& session, const std::string& name) {
  if (strcasecmp(session.running, name.c_str()) == 0) return true;
  std::uint32_t starts = session.starts.load();
  std::uint32_t since = session.startsAtEvent.load();
  for (std::uint32_t i = since; i < starts; ++i) {
    if (starts - i <= 8 && strcasecmp(session.startNames[i % 8], name.c_str()) == 0) return true;
  }
  return false;
}

// Times and counts are thresholds: one already passed still holds, so an event whose turn comes
// late happens at once.
bool Holds(const ScriptEvent& event, const Session& session) {
  switch (event.when) {
    case ScriptEvent::When::Time:
      return SessionNs() >= event.timeNs;
    case ScriptEvent::When::ReadKeyCall:
      return readKeyCalls >= event.readKeyCall;
    case ScriptEvent::When::ProgramStarted:
      return ProgramHasStarted(session, event.program);
  }
  return false;
}

void Happen(const ScriptEvent& event, Machine& m) {
  switch (event.action) {
    case ScriptEvent::Action::Key:
    case ScriptEvent::Action::Type:
      for (std::uint16_t code : event.keys) PushKey(m.keyboard, code);
      break;
    case ScriptEvent::Action::Down:
      // The atomic change leaves the other shift keys as they are: with ctrl held, "down lshift"
      // gives both.
      m.keyboard.shift.fetch_or(event.shiftBits);
      break;
    case ScriptEvent::Action::Up:
      m.keyboard.shift.fetch_and(static_cast<std::uint8_t>(~event.shiftBits));
      break;
    case ScriptEvent::Action::Snap: {
      // Without a snapshot directory the event passes with no picture, and the script goes on.
      const char* dir = std::getenv("VPC_SNAPSHOTS");
      if (dir && *dir) WriteSnapshot(m.display, std::string(dir) + "/" + event.argument);
      break;
    }
    case ScriptEvent::Action::Quit:
      PowerOff();
      break;
  }
}

}  // namespace

std::vector<ScriptEvent> ParseScript(const std::string& text) {
  std::vector<ScriptEvent> parsed;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted too, so an error names the line as an editor shows it.
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string_view line = raw;
    // On a line of blanks alone the search gives npos; the minimum turns that into the line's
    // length, since remove_prefix must not go past the end.
    line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
    if (line.empty() || line[0] == '#') continue;
    parsed.push_back(ParseLine(line, number));
  }
  return parsed;
}

bool detail::scripted = false;

void LoadScript() {
  const char* path = std::getenv("VPC_KEYS");
  if (path == nullptr || *path == '\0') return;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot read the key script %s\n", path);
    std::exit(3);
  }
  std::stringstream text;
  text << file.rdbuf();
  try {
    events = ParseScript(text.str());
    detail::scripted = !events.empty();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", path, e.what());
    std::exit(3);
  }
}

void RunDueEvents() {
  if (events.empty()) return;
  Machine& m = Pc();
  Session& session = m.session;
  for (;;) {
    std::uint32_t next = session.scriptNext.load(std::memory_order_relaxed);
    if (next >= events.size() || !Holds(events[next], session)) return;
    // Position and start count are stored before the event acts, so it is not taken a second time
    // if the program ends in the middle of it. The start count is where ProgramHasStarted begins
    // to look for the next p= event.
    session.scriptNext.store(next + 1);
    session.startsAtEvent.store(session.starts.load());
    Happen(events[next], m);
  }
}

void NoteReadKeyCall() {
  ++readKeyCalls;
  RunDueEvents();
}

// UINT64_MAX means that no timed event is next, so it cannot shorten a sleep. A t= event behind a
// waiting f= or p= event does not count yet.
std::uint64_t NextScriptTimeNs() {
  if (events.empty()) return UINT64_MAX;
  std::uint32_t next = Pc().session.scriptNext.load(std::memory_order_relaxed);
  if (next >= events.size() || events[next].when != ScriptEvent::When::Time) return UINT64_MAX;
  return events[next].timeNs;
}

}  // namespace vpc
