/*
 * Gives each session a fresh directory, starts the program there as a child process, waits for it
 * and reads back what it wrote. The game directory of a run is made of links to the staged files,
 * with the settings and extra files of the options written on top. Settings reach the child
 * through environment variables, and the results come back as files. The result object keeps the
 * journal and outputs in memory but reads snapshots and game files from disk when asked, so those
 * calls need the run's directory to be there still. Sessions may run on several threads at once,
 * which share only the run counter and the owner's process id.
 */
#include "session_run.hpp"

#include "test_files.hpp"

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace quimbo::testing {
namespace {

namespace fs = std::filesystem;

// Every run of this test process lives under one directory, removed when the process ends (unless
// QUIMBO_KEEP_RUNS is set, to look at them after a failure).
fs::path RunsDirectoryOf(pid_t process) {
  // The process id keeps test processes that run at the same time apart.
  return fs::temp_directory_path() / ("quimbo-runs-" + std::to_string(process));
}

fs::path RunsDirectory() {
  // The initializer runs once, even when several threads make their first call together, so the
  // cleanup is registered once. QUIMBO_KEEP_RUNS is looked at only then; setting it later changes
  // nothing.
  static const pid_t owner = [] {
    if (std::getenv("QUIMBO_KEEP_RUNS") == nullptr) {
      std::atexit([] {
        // The overload with an error code does not throw on a file system error, which matters
        // because an exception leaving an exit handler ends the process through std::terminate.
        std::error_code ignored;
        if (getpid() == owner) fs::remove_all(RunsDirectoryOf(owner), ignored);  // not in a forked death test
      });
    }
    return getpid();
  }();
  return RunsDirectoryOf(owner);
}

fs::path NewRunDirectory() {
  // Atomic because RunSeeds starts sessions from several threads, and each needs a number of its
  // own.
  static std::atomic<int> runs{0};
  fs::path dir = RunsDirectory() / std::to_string(runs++);
  // Kept runs of an earlier process that had the same id may still be here.
  fs::remove_all(dir);
  fs::create_directories(dir / "game");
  fs::create_directories(dir / "snapshots");
  return dir;
}

// The run's game directory: links to the staged files, so that what a program writes stays in the run.
void LinkGame(const fs::path& game, const SessionOptions& options) {
  for (const auto& entry : fs::directory_iterator(GameDirectory())) {
    std::string name = entry.path().filename().string();
    // The staged settings are never linked: the options alone decide whether the run has a
    // quimbo.cfg and what it holds.
    if (name == "quimbo.cfg") continue;
    if (std::find(options.leaveOut.begin(), options.leaveOut.end(), name) != options.leaveOut.end()) continue;
    fs::create_symlink(entry.path(), game / name);
  }
  for (const std::string& program : options.programs) {
    fs::path path(program);
    // The link holds the path as given, and a relative one would be resolved from the game
    // directory, so programs need absolute paths. A name that is already linked makes this throw;
    // put it in `leaveOut` to replace it.
    fs::create_symlink(path, game / path.filename());
  }
  // Written before `files`, so an entry for quimbo.cfg there wins over `settings`.
  if (options.settings) WriteFile(game / "quimbo.cfg", *options.settings);
  for (const auto& [name, bytes] : options.files) {
    // Removes the link itself, not its target. Without this the write would go through the link
    // and change the staged file for every later run.
    fs::remove(game / name);
    WriteFile(game / name, bytes);
    // A script stands in for a program: it must be runnable like one.
    if (bytes.starts_with("#!")) {
      fs::permissions(game / name, fs::perms::owner_exec | fs::perms::group_exec, fs::perm_options::add);
    }
  }
}

}  // namespace

std::string GameDirectory() { return QUIMBO_GAME_DIR; }

// `options` is a copy, so the caller's stays as it was. Its `program` and any "run.sh" among its
// files are replaced, while its arguments still reach the script as $1 and so on.
SessionOptions ShellSession(const std::string& line, SessionOptions options) {
  options.program = "run.sh";
  options.files["run.sh"] = "#!/bin/sh\n" + line + "\n";
  return options;
}

SessionResult RunSession(const SessionOptions& options) {
  fs::path dir = NewRunDirectory();
  fs::path game = dir / "game";
  LinkGame(game, options);
  WriteFile(dir / "keys.txt", options.keys);

  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    // Inherited VPC_ variables are dropped so that the shell the tests were started from cannot
    // influence a run, and so that none appears twice beside those added below.
    if (entry.starts_with("VPC_") || entry.starts_with("COMSPEC=")) continue;
    environment.emplace_back(entry);
  }
  environment.push_back("VPC_HEADLESS=1");
  environment.push_back("VPC_TIME=" + options.timeOfDay);
  environment.push_back("VPC_KEYS=" + (dir / "keys.txt").string());
  environment.push_back("VPC_JOURNAL=" + (dir / "journal.txt").string());
  environment.push_back("VPC_SNAPSHOTS=" + (dir / "snapshots").string());
  environment.push_back("VPC_LIMIT=" + std::to_string(options.limitSeconds));
  std::vector<char*> envp;
  // These pointers lead into the strings of `environment`, so nothing may be added to it from here
  // until the spawn. The same holds for `args` and `argv`.
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::string program = options.program;
  std::vector<std::string> args = {program};
  args.insert(args.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child changes directory before the program starts, so the relative names it uses land in
  // the run's directory.
  posix_spawn_file_actions_addchdir_np(&actions, game.c_str());
  // A program that reads standard input sees its end at once instead of waiting for the terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  std::string path = (game / program).string();
  int error = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number instead of setting errno. A failure noticed only in the
  // child may show up as exit code 127 instead.
  if (error != 0) throw std::runtime_error("cannot start " + path);
  int status = 0;
  // The wait has no timeout of its own; the time limit is handed to the child in VPC_LIMIT. The
  // files are read only after this, when the child has finished writing.
  waitpid(child, &status, 0);

  SessionResult result;
  // A child killed by a signal gets 128 plus its number, as in a shell: signal 11 gives 139.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.directory = dir.string();
  result.journal = ReadFile(dir / "journal.txt");
  result.output = ReadFile(dir / "stdout.txt");
  result.errors = ReadFile(dir / "stderr.txt");
  return result;
}

std::vector<std::string> SessionResult::Events() const {
  std::vector<std::string> events;
  std::istringstream lines(journal);
  std::string line;
  while (std::getline(lines, line)) {
    auto blank = line.find(' ');
    events.push_back(blank == std::string::npos ? "" : line.substr(blank + 1));
  }
  return events;
}

std::vector<std::string> SessionResult::Events(std::string_view prefix) const {
  std::vector<std::string> matching;
  for (const std::string& event : Events()) {
    if (event.starts_with(prefix)) matching.push_back(event);
  }
  return matching;
}

std::vector<std::string> SessionResult::Events(std::initializer_list<std::string_view> kinds) const {
  std::vector<std::string> matching;
  for (const std::string& event : Events()) {
    // An event that matches several kinds is still added once.
    if (std::any_of(kinds.begin(), kinds.end(), [&](std::string_view kind) { return event.starts_with(kind); })) {
      matching.push_back(event);
    }
  }
  return matching;
}

std::vector<Event> SessionResult::TimedEvents(std::string_view prefix) const {
  std::vector<Event> events;
  std::istringstream lines(journal);
  std::string line;
  while (std::getline(lines, line)) {
    auto blank = line.find(' ');
    // Lines without a blank are left out here, unlike in Events(). Only matching lines have their
    // time parsed, and std::stod throws if it is not a number.
    if (blank != std::string::npos && std::string_view(line).substr(blank + 1).starts_with(prefix)) {
      events.push_back({std::stod(line.substr(0, blank)), line.substr(blank + 1)});
    }
  }
  return events;
}

std::vector<double> SessionResult::TimesOf(std::string_view prefix) const {
  std::vector<double> times;
  for (const Event& event : TimedEvents(prefix)) times.push_back(event.time);
  return times;
}

double SessionResult::TimeOf(std::string_view prefix) const {
  std::vector<Event> events = TimedEvents(prefix);
  return events.empty() ? -1 : events.front().time;
}

// Compares the whole text of the event, not a prefix.
bool SessionResult::Has(std::string_view event) const {
  auto events = Events();
  return std::find(events.begin(), events.end(), event) != events.end();
}

std::string SessionResult::File(const std::string& name) const { return ReadFile(fs::path(directory) / "game" / name); }

Picture SessionResult::Snapshot(const std::string& name) const {
  return ReadPng((fs::path(directory) / "snapshots" / (name + ".png")).string());
}

std::string SessionResult::TextSnapshot(const std::string& name) const {
  return ReadFile(fs::path(directory) / "snapshots" / (name + ".txt"));
}

std::vector<std::string> SessionResult::Snapshots() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(directory) / "snapshots")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// For the module ENDE the tail is "-ENDE.", which matches "003-ENDE.png" up to its dot and gives
// "003-ENDE". The names are sorted, so the first in that order wins if several match. `text` is
// left as it was when none does.
std::string SessionResult::EndSnapshot(std::string_view module, bool* text) const {
  const std::string tail = "-" + std::string(module) + ".";
  for (const std::string& name : Snapshots()) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos || name.size() < tail.size() ||
        name.compare(dot + 1 - tail.size(), tail.size(), tail) != 0) {
      continue;
    }
    if (text != nullptr) *text = name.ends_with(".txt");
    return name.substr(0, dot);
  }
  return "";
}

std::string StandIn() { return "#!/bin/sh\nexit 0\n"; }

// The script appends in its working directory, so after a run File("ran") lists the names in the
// order they ran.
std::string TracingStandIn(const std::string& name) { return "#!/bin/sh\necho " + name + " >> ran\n"; }

// The result fits SessionOptions::files, where each entry takes the place of the linked program of
// that name and is made executable for its "#!".
std::map<std::string, std::string> StandIns(std::initializer_list<std::string> names, bool tracing) {
  std::map<std::string, std::string> files;
  for (const std::string& name : names) files[name] = tracing ? TracingStandIn(name) : StandIn();
  return files;
}

Picture ReadPng(const std::string& path) {
  Picture picture;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("no snapshot " + path);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // setjmp returns 0 at first; a later libpng error jumps back here with another value. It
  // therefore has to come before the first call that reads the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    throw std::runtime_error("bad snapshot " + path);
  }
  png_init_io(png, file);
  png_read_info(png, info);
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  // Entries beyond the file's palette stay 0, as does the whole palette if the file has none.
  for (int i = 0; i < count && i < 256; ++i) {
    picture.palette[i][0] = colours[i].red;
    picture.palette[i][1] = colours[i].green;
    picture.palette[i][2] = colours[i].blue;
  }
  picture.pixels.resize(static_cast<std::size_t>(picture.width * picture.height));
  // No conversion is requested, so rows arrive as stored. One byte per pixel, as `pixels` expects,
  // needs an image of 8 bits per pixel that is not interlaced.
  for (int y = 0; y < picture.height; ++y) png_read_row(png, picture.pixels.data() + y * picture.width, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return picture;
}

}  // namespace quimbo::testing
