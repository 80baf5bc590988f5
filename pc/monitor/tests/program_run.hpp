// Test support: a program of the test running beside it, its standard output read line by line.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace monitor::testing {

// The environment of a program the test starts: `inherited` less what selects a display, an audio driver or a
// virtual PC (DISPLAY, WAYLAND_DISPLAY, SDL_..., VPC_...) and less what `additions` sets, plus `additions`
// ("NAME=value"). So a test runs on its own display and audio driver whatever the caller's environment holds.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& inherited,
                                          const std::vector<std::string>& additions);

class RunningProgram {
 public:
  // Starts `argv` with the test's environment (see ChildEnvironment) plus `environment`.
  // Standard error goes to `errorsPath`; it works in `directory` when one is given.
  RunningProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& errorsPath, const std::string& directory = "");
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t Pid() const { return pid_; }

  // Another process (the program's monitor) that ends, at the latest, when this object does.
  void EndsWith(pid_t other) { companions_.push_back(other); }

  // The next line of its standard output, unless none comes within `seconds`.
  std::optional<std::string> ReadLine(double seconds);

  // Its exit code (128 + signal when killed), unless it runs on for `seconds` more.
  std::optional<int> WaitForExit(double seconds);

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string buffered_;
  std::optional<int> exitCode_;
  std::vector<pid_t> companions_;
};

// Waits up to `seconds` for a process that this test has inherited (the test is a subreaper) to end.
bool WaitForOrphan(pid_t pid, double seconds);

// Makes this process the one that inherits the orphans of its descendants, such as a monitor that
// outlives its game.
void AdoptOrphans();

// Runs a command to its end; its exit code.
int RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});

}  // namespace monitor::testing
