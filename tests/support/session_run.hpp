// End-to-end test support: runs a staged program of the game directory on a headless virtual PC, with a
// key script, and hands back its journal, snapshots and output.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quimbo::testing {

struct SessionOptions {
  std::string program = {};  // file name in the game directory: "q8.con", "quimbo"
  std::vector<std::string> arguments = {};
  std::string keys = {};                                // the key script
  std::optional<std::string> settings = "y\r\nq1\r\n";  // quimbo.cfg, or none at all
  std::string timeOfDay = "12:00:00.00";
  double limitSeconds = 600;
  std::vector<std::string> leaveOut = {};         // files of the game directory the run does without
  std::map<std::string, std::string> files = {};  // files added or replaced, name -> bytes ("#!" makes it runnable)
  std::vector<std::string> programs = {};         // paths of further programs the run's directory holds
};

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;   // colour indexes
  std::uint8_t palette[256][3] = {};  // 8-bit values as the PNG holds them
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// One line of the journal: its time and its event, e.g. {12.5001, "handover \"q1.con\""}.
struct Event {
  double time = 0;
  std::string text;
};

struct SessionResult {
  int exitCode = -1;
  std::string directory;  // the run's own copy of the game directory
  std::string journal;
  std::string output;  // standard output
  std::string errors;  // standard error

  // The journal's lines without their times, e.g. "handover \"q9.con\"".
  std::vector<std::string> Events() const;
  // The events whose text starts with `prefix`.
  std::vector<std::string> Events(std::string_view prefix) const;
  // The events of any of several kinds (prefixes), in the journal's order, e.g. {"run ", "handover "}.
  std::vector<std::string> Events(std::initializer_list<std::string_view> kinds) const;
  // The events that start with `prefix`, with their times.
  std::vector<Event> TimedEvents(std::string_view prefix = "") const;
  // The times of every event that starts with `prefix`.
  std::vector<double> TimesOf(std::string_view prefix) const;
  // The time of the first event that starts with `prefix`, or -1.
  double TimeOf(std::string_view prefix) const;
  bool Has(std::string_view event) const;

  std::string File(const std::string& name) const;          // a file of the run's directory
  Picture Snapshot(const std::string& name) const;          // DIR/NAME.png
  std::string TextSnapshot(const std::string& name) const;  // DIR/NAME.txt
  std::vector<std::string> Snapshots() const;               // every snapshot's file name, sorted
  // The snapshot a program wrote as it ended ("003-ENDE"; "" if none), and whether it is a text screen.
  std::string EndSnapshot(std::string_view module, bool* text = nullptr) const;
};

// Stand-ins for the program files a run hands over to. A plain one ends at once; a tracing one also
// appends its name to the file "ran", so a test sees which file really ran.
std::string StandIn();
std::string TracingStandIn(const std::string& name);
std::map<std::string, std::string> StandIns(std::initializer_list<std::string> names, bool tracing = false);

// `options` with the shell line `line` run in the run's game directory in place of a program.
SessionOptions ShellSession(const std::string& line, SessionOptions options = {});

// Runs the session to its end (or its limit) and collects what it left.
SessionResult RunSession(const SessionOptions& options);

// Reads an indexed PNG as the snapshots write them.
Picture ReadPng(const std::string& path);

// The staged game directory of this build.
std::string GameDirectory();

}  // namespace quimbo::testing
