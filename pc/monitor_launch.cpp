#include "monitor_launch.hpp"

#include <fcntl.h>
#include <linux/futex.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "session.hpp"

extern char** environ;

namespace vpc {
namespace {

constexpr int kOpenTimeoutMs = 30'000;

Machine* watched = nullptr;
volatile sig_atomic_t lost = 0;

std::string MonitorPath() {
  char self[4096];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return kMonitorFileName;
  std::string path(self, static_cast<std::size_t>(length));
  return path.substr(0, path.find_last_of('/') + 1) + kMonitorFileName;
}

[[noreturn]] void NoWindow(const std::string& why) {
  std::fprintf(stderr, "%s: there is no window (%s); to run without one, set VPC_HEADLESS=1\n", RunName().c_str(),
               why.c_str());
  std::exit(2);
}

// A line built up without allocating, for the signal handler; what does not fit is left out.
struct Message {
  char text[256];
  std::size_t length = 0;

  void Add(const char* part) {
    while (*part != '\0' && length < sizeof text) text[length++] = *part++;
  }
  void AddNumber(unsigned value) {
    char digits[12] = {};
    int count = 11;
    do {
      digits[--count] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    Add(digits + count);
  }
};

void SayMonitorEnded(int status) {
  Message message;
  message.Add(RunName().c_str());
  message.Add(": the window of the virtual PC has gone (monitor ");
  message.Add(WIFSIGNALED(status) ? "killed by signal " : "exit code ");
  message.AddNumber(static_cast<unsigned>(WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)));
  message.Add("); the game session ends\n");
  if (write(STDERR_FILENO, message.text, message.length) < 0) {
    // Nothing else can be told.
  }
}

void Wake(std::atomic<std::uint32_t>& word) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

// Reaps the monitor when it has ended; async-signal-safe.
void CheckMonitor() {
  Session& session = watched->session;
  pid_t pid = session.monitorPid.load();
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, WNOHANG) != pid) return;
  if (session.powerOff.exchange(true)) return;  // the window was closed: the PC is off already
  lost = 1;
  SayMonitorEnded(status);
  Wake(watched->keyboard.tail);
  Wake(watched->sound.finished);
}

void OnChildEnded(int) {
  int saved = errno;
  CheckMonitor();
  errno = saved;
}

}  // namespace

void LaunchMonitor(Machine& machine) {
  std::string path = MonitorPath();
  if (access(path.c_str(), X_OK) != 0) NoWindow(path + " is missing");
  // The write end is the one descriptor of ours the monitor inherits; it is closed here right after.
  int ready[2];
  if (pipe(ready) != 0 || fcntl(ready[0], F_SETFD, FD_CLOEXEC) != 0) NoWindow(std::strerror(errno));
  std::string parent = std::to_string(getpid());
  std::string reply = std::to_string(ready[1]);
  char* argv[] = {path.data(), parent.data(), reply.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own: Ctrl+C at the terminal stops the game, and the monitor follows it out.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  pid_t pid = 0;
  int error = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(ready[1]);
  if (error != 0) NoWindow("cannot start " + path + ": " + std::strerror(error));

  // The monitor answers "ok" once its window is open, or the reason it has none.
  std::string answer;
  pollfd wait{ready[0], POLLIN, 0};
  while (poll(&wait, 1, kOpenTimeoutMs) > 0) {
    char buffer[256];
    ssize_t got = read(ready[0], buffer, sizeof buffer);
    if (got <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  close(ready[0]);
  if (answer != "ok") {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    NoWindow(answer.empty() ? "the monitor did not start" : answer);
  }
  machine.session.monitorPid.store(pid);
}

void WatchMonitor(Machine& machine) {
  watched = &machine;
  struct sigaction action {};
  action.sa_handler = OnChildEnded;
  action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  sigemptyset(&action.sa_mask);
  sigaction(SIGCHLD, &action, nullptr);
  // It may have ended while this program image was being loaded, when nobody was listening.
  CheckMonitor();
}

bool MonitorLost() { return lost != 0; }

}  // namespace vpc
