/*
 * Starts programs for the tests in a controlled environment and watches them without hanging. The
 * constructor of RunningProgram spawns the child with its standard output on a pipe; ReadLine and
 * WaitForExit then wait for lines or the exit up to a deadline, and the destructor kills what
 * still runs. Once exitCode_ is set the child has been reaped, and its pid must not be used again.
 * AdoptOrphans has to be called before a program's own parent exits, or WaitForOrphan can't reap
 * that program.
 */
#include "program_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace monitor::testing {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point After(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

std::vector<std::string> Environment(const std::vector<std::string>& additions) {
  std::vector<std::string> inherited;
  for (char** e = environ; *e; ++e) inherited.emplace_back(*e);
  return ChildEnvironment(inherited, additions);
}

// An entry without "=" counts as a name in full, since substr takes everything when find fails.
// The result points into the entry, which must outlive it.
std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// What selects a display, an audio device or a session of the PC: the test chooses these itself.
bool ChosenByTheTest(std::string_view name) {
  return name.starts_with("VPC_") || name.starts_with("SDL_") || name == "DISPLAY" || name == "WAYLAND_DISPLAY";
}

// The pointers lead into the given strings, so those must stay alive and unchanged until the spawn
// is done. The closing null marks the end of the list for exec.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Death by a signal is reported the way shells do it: SIGKILL, number 9, gives 137.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& inherited,
                                          const std::vector<std::string>& additions) {
  std::vector<std::string> environment;
  for (const std::string& entry : inherited) {
    std::string_view name = NameOf(entry);
    // Only inherited entries are filtered. The additions go in as they are, so a test can set an
    // SDL_ or VPC_ variable itself.
    if (ChosenByTheTest(name)) continue;
    bool replaced = std::any_of(additions.begin(), additions.end(),
                                [&](const std::string& addition) { return NameOf(addition) == name; });
    if (!replaced) environment.push_back(entry);
  }
  environment.insert(environment.end(), additions.begin(), additions.end());
  return environment;
}

RunningProgram::RunningProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                               const std::string& errorsPath, const std::string& directory) {
  int pipeFds[2];
  // Close-on-exec keeps both pipe ends out of the started program; the copy that dup2 makes as
  // standard output doesn't carry the flag and stays open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  std::vector<std::string> args = argv, env = Environment(environment);
  auto argp = Pointers(args), envp = Pointers(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  // The path is used as given, with no search through PATH, unlike in RunCommand. The error comes
  // back as the result, not in errno.
  int error = posix_spawn(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // With this end left open here, reading would never reach the end of output after the child has
  // exited.
  close(pipeFds[1]);
  output_ = pipeFds[0];
  if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
}

RunningProgram::~RunningProgram() {
  if (!exitCode_ && pid_ > 0) {
    // A child that hasn't been reaped keeps its pid, so the signal can't reach another process.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // A monitor left behind by a failed test would keep its window open.
  // It is this test's child by now (the test adopts orphans); one already reaped is left alone, as its pid
  // may have been given to another process since.
  for (pid_t other : companions_) {
    if (waitpid(other, nullptr, WNOHANG) == 0) {
      kill(other, SIGKILL);
      waitpid(other, nullptr, 0);
    }
  }
  if (output_ >= 0) close(output_);
}

// Lines already buffered are returned before the clock is looked at, even with 0 seconds. If
// "a\nb" arrives at once, "a" is returned and "b" waits for the rest of its line. Timeout, end of
// output and a read error all give nullopt, and an unfinished line stays in the buffer.
std::optional<std::string> RunningProgram::ReadLine(double seconds) {
  auto until = After(seconds);
  for (;;) {
    if (auto end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd wait{output_, POLLIN, 0};
    if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0) return std::nullopt;
    char chunk[4096];
    ssize_t got = read(output_, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

std::optional<int> RunningProgram::WaitForExit(double seconds) {
  auto until = After(seconds);
  // The stored code answers later calls at once, without another waitpid on a pid that is no
  // longer ours. The child is checked at least once, even with 0 seconds.
  while (!exitCode_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exitCode_ = ExitCode(status);
    } else if (Clock::now() >= until) {
      return std::nullopt;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return exitCode_;
}

bool WaitForOrphan(pid_t pid, double seconds) {
  auto until = After(seconds);
  for (;;) {
    pid_t got = waitpid(pid, nullptr, WNOHANG);
    // waitpid fails if the process isn't our child, or not yet. Signal 0 then sends nothing and
    // only asks whether the pid still exists.
    if (got == pid || (got < 0 && kill(pid, 0) != 0)) return true;
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// As a subreaper, this process becomes the parent of descendants whose own parent exits, so
// waitpid works on them.
void AdoptOrphans() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

// Waits without a time limit and leaves the output on the test's own streams. A command that can't
// be started gives 127, as in a shell.
int RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  std::vector<std::string> args = argv, env = Environment(environment);
  auto argp = Pointers(args), envp = Pointers(env);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argp[0], nullptr, nullptr, argp.data(), envp.data()) != 0) return 127;
  int status = 0;
  waitpid(pid, &status, 0);
  return ExitCode(status);
}

}  // namespace monitor::testing
