#include "session.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "clock.hpp"
#include "file_names.hpp"
#include "journal.hpp"
#include "keyboard.hpp"
#include "monitor_launch.hpp"
#include "screen_cells.hpp"
#include "script.hpp"
#include "snapshot.hpp"
#include "speaker.hpp"

namespace vpc {

Machine* detail::machine = nullptr;
using detail::machine;

namespace {

std::string runName;
std::string moduleName;

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", runName.c_str(), message.c_str());
  std::exit(3);
}

bool EnvironmentFlag(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// "HH:MM:SS.hh" (the hundredths may be left out).
std::uint32_t ParseTimeOfDay(const char* text) {
  unsigned h = 0, m = 0, s = 0, hh = 0;
  char dot = 0;
  int fields = std::sscanf(text, "%u:%u:%u%c%2u", &h, &m, &s, &dot, &hh);
  if (fields < 3 || h > 23 || m > 59 || s > 59 || (fields >= 4 && dot != '.')) {
    Die(std::string("VPC_TIME must be HH:MM:SS.hh, not \"") + text + "\"");
  }
  return ((h * 60 + m) * 60 + s) * 100 + hh;
}

std::uint64_t ParseSeconds(const char* name, const char* text) {
  auto ns = SecondsToNs(text);
  if (!ns) Die(std::string(name) + " must be a number of seconds from 0 to 3153600000, not \"" + text + "\"");
  return *ns;
}

Machine* CreateSession() {
  int fd = memfd_create("quimbo-vpc", 0);  // no close-on-exec: every exec and child inherits it
  if (fd < 0 || ftruncate(fd, sizeof(Machine)) != 0) Die("cannot create the virtual PC's memory");
  void* memory = mmap(nullptr, sizeof(Machine), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) Die("cannot map the virtual PC's memory");
  auto* m = new (memory) Machine{};
  Session& session = m->session;
  session.headless = EnvironmentFlag("VPC_HEADLESS");
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  session.epochNs = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  const char* time = std::getenv("VPC_TIME");
  session.startHundredths = time ? ParseTimeOfDay(time) : 12 * 60 * 60 * 100;
  const char* limit = std::getenv("VPC_LIMIT");
  session.limitNs = limit ? ParseSeconds("VPC_LIMIT", limit) : 3600ull * 1'000'000'000;
  SetModeAnew(m->display, Mode::StartupText);
  session.magic = Machine::kMagic;
  setenv(kSessionVariable, std::to_string(fd).c_str(), 1);
  return m;
}

// Only a memory file of exactly a machine's size is mapped: touching a shorter one would kill the program.
Machine* AttachSession(const char* fdText) {
  char* end = nullptr;
  long fd = std::strtol(fdText, &end, 10);
  struct stat info {};
  if (end == fdText || *end != '\0' || fd < 0 || fd > INT_MAX || fstat(static_cast<int>(fd), &info) != 0) {
    Die(std::string("the virtual PC of this session is gone (") + kSessionVariable + "=" + fdText + ")");
  }
  if (!S_ISREG(info.st_mode) || info.st_size != static_cast<off_t>(sizeof(Machine))) {
    Die(std::string(kSessionVariable) + "=" + fdText + " is not a virtual PC of this kind");
  }
  void* memory = mmap(nullptr, sizeof(Machine), PROT_READ | PROT_WRITE, MAP_SHARED, static_cast<int>(fd), 0);
  if (memory == MAP_FAILED) Die("the virtual PC of this session is gone");
  auto* m = static_cast<Machine*>(memory);
  if (m->session.magic != Machine::kMagic) {
    Die(std::string(kSessionVariable) + "=" + fdText + " is not a virtual PC of this kind");
  }
  return m;
}

// A program started with standard input, output or error closed would hand that number to the next file it
// opens, the machine's memory among them, and what is written there would land in the virtual PC.
void OpenStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

}  // namespace

Machine& StartProgram(std::string_view runAs, std::string_view module) {
  OpenStandardDescriptors();
  runName = BaseName(runAs);
  moduleName = std::string(module);
  const char* fd = std::getenv(kSessionVariable);
  bool first = fd == nullptr;
  machine = first ? CreateSession() : AttachSession(fd);
  if (first && !machine->session.headless) LaunchMonitor(*machine);
  // With a window, the clock's ticks start with the session's first program once the window is open, and
  // anew with every game program, from the host's time of day: each game program then meets the ticks as
  // a headless run of it does, and a level's speed calibration counts the same whatever came before it.
  if (!machine->session.headless && (first || !moduleName.empty())) StartTimeOfDay();
  if (HasWindow()) WatchMonitor(*machine);
  CheckPower();
  Session& session = machine->session;
  std::uint32_t start = session.starts.load();
  std::snprintf(session.startNames[start % 8], sizeof session.startNames[0], "%s", runName.c_str());
  session.starts.store(start + 1);
  SetRunning(runName);
  LoadScript();
  if (!moduleName.empty()) Journal("start " + Quoted(runName) + " " + moduleName);
  RunDueEvents();
  return *machine;
}

Machine& JoinAsMonitor() {
  OpenStandardDescriptors();
  runName = kMonitorFileName;
  const char* fd = std::getenv(kSessionVariable);
  if (fd == nullptr) Die(std::string("no virtual PC to show: ") + kSessionVariable + " is not set");
  machine = AttachSession(fd);
  return *machine;
}

bool Headless() { return machine->session.headless; }
bool HasWindow() { return !machine->session.headless && machine->session.monitorPid.load() > 0; }
const std::string& RunName() { return runName; }
const std::string& ModuleName() { return moduleName; }

std::string ProgramLabel() { return moduleName.empty() ? runName : moduleName; }

void PowerOff() {
  if (machine->session.powerOff.exchange(true)) return;
  Journal("poweroff");
  WakeKeyWaiters(machine->keyboard);
}

void PowerOffExit() {
  SilenceSpeaker(machine->speaker, ToneStep());
  std::fflush(nullptr);
  _exit(MonitorLost() ? 3 : 0);
}

void SetRunning(std::string_view name) {
  std::snprintf(machine->session.running, sizeof machine->session.running, "%.*s", static_cast<int>(name.size()),
                name.data());
}

void RecordEnd(int exitCode) {
  TakeEndSnapshot(ProgramLabel());
  if (!moduleName.empty()) Journal("end " + std::to_string(exitCode));
}

}  // namespace vpc
