/*
 * Gives a test its own virtual PC and runs staged programs on it as child processes. The
 * constructor makes a temporary directory and opens a headless session in the test process;
 * children join that session through an environment variable, so both sides see the same machine.
 * Files go into the working directory before a command starts, and the journal and error output
 * are read from its parent afterwards. The two functions at the end fill the display with a
 * picture or text that a command has to leave alone.
 */
#include "shared_pc.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "pc/session.hpp"
#include "support/test_files.hpp"

namespace outside::testing {
namespace fs = std::filesystem;

fs::path GameDirectory() { return OUTSIDE_GAME_DIR; }

SharedPc::SharedPc() {
  static std::atomic<int> sessions{0};
  // The process id keeps test programs running side by side apart, and the counter separates the
  // sessions of one process.
  base_ = fs::temp_directory_path() / ("outside-test-" + std::to_string(getpid()) + "-" + std::to_string(sessions++));
  directory_ = base_ / "work";
  // Process ids come round again, so a kept directory of an earlier failed run may already have
  // this name.
  fs::remove_all(base_);
  fs::create_directories(directory_);
  // A new session, not the previous test's.
  for (const char* name : {"VPC_FD", "VPC_KEYS", "VPC_JOURNAL", "VPC_SNAPSHOTS", "VPC_TIME", "VPC_LIMIT"}) {
    unsetenv(name);
  }
  setenv("VPC_HEADLESS", "1", 1);
  vpc::StartProgram("outside_tests", "");
}

SharedPc::~SharedPc() {
  std::error_code ignored;
  // The overload with an error code reports a failed removal without throwing, which a destructor
  // must not do.
  if (!::testing::Test::HasFailure()) fs::remove_all(base_, ignored);
}

// The machine belongs to the process and not to this object; the environment variables set in the
// constructor are process-wide as well.
vpc::Machine& SharedPc::Machine() { return vpc::Pc(); }

void SharedPc::Put(const std::string& name, const Bytes& bytes) const {
  // The temporary stream closes at the end of the statement, so a command started next finds the
  // complete file.
  std::ofstream(directory_ / name, std::ios::binary) << AsText(bytes);
}

bool SharedPc::Stage(const std::string& name, const std::string& as) const {
  fs::path staged = GameDirectory() / name;
  if (!fs::exists(staged)) return false;
  fs::copy_file(staged, directory_ / as, fs::copy_options::overwrite_existing);
  return true;
}

pid_t SharedPc::Start(const std::vector<std::string>& command, const std::string& keys) {
  // The child gets this list and nothing else of the test's environment. The session variable has
  // to be set by now, because a null pointer must not be added to a string.
  std::vector<std::string> environment = {
      "VPC_HEADLESS=1",
      std::string(vpc::kSessionVariable) + "=" + std::getenv(vpc::kSessionVariable),
      "VPC_JOURNAL=" + (base_ / "journal.txt").string(),
  };
  // A sanitizer build's settings reach the stand-ins too.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
  }
  if (!keys.empty()) {
    std::ofstream(base_ / "keys.txt") << keys;
    environment.push_back("VPC_KEYS=" + (base_ / "keys.txt").string());
  }
  std::vector<char*> envp;
  // The loop takes references, as the pointers must lead into the vector's own strings. From here
  // on the vector must not change until the spawn is done.
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = command;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Changes the directory in the child only; the test process stays where it is.
  posix_spawn_file_actions_addchdir_np(&actions, directory_.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Appending keeps the messages of earlier commands, so Errors() returns those of all commands
  // run on this PC.
  posix_spawn_file_actions_addopen(&actions, 2, (base_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  std::string path = (GameDirectory() / command.at(0)).string();
  pid_t child = 0;
  // The error number is the return value, not errno. PATH is not searched, and argv[0] remains the
  // bare file name.
  int error = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + path);
  return child;
}

int SharedPc::Wait(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  // A child ended by signal 11 gives 139.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int SharedPc::Run(const std::vector<std::string>& command, const std::string& keys) {
  return Wait(Start(command, keys));
}

std::string SharedPc::Journal() const { return quimbo::testing::ReadFile(base_ / "journal.txt"); }
std::string SharedPc::Errors() const { return quimbo::testing::ReadFile(base_ / "stderr.txt"); }

void DrawCallerPicture(vpc::Display& display) {
  // Since 7 is odd, any 256 neighbouring pixels of a row have 256 different colours. The row
  // number shifts the pattern further: pixel 320 is 2240 + 1 = 2241, stored as 193.
  for (int i = 0; i < vpc::kScreenPixels; ++i) display.frame[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
  for (int i = 0; i < 256; ++i) {
    // Components stay within 0 to 63, and no two entries are alike: entry 65 is 62, 16, 1.
    display.palette[i][0] = static_cast<std::uint8_t>(63 - i % 64);
    display.palette[i][1] = static_cast<std::uint8_t>(i / 4);
    display.palette[i][2] = static_cast<std::uint8_t>(i % 64);
  }
  display.mode = vpc::Mode::Graphics;
}

void FillCallerText(vpc::Display& display) {
  for (int row = 0; row < vpc::kTextRows; ++row) {
    for (int column = 0; column < vpc::kTextColumns; ++column) {
      display.text[row][column][0] = static_cast<std::uint8_t>('A' + (row + column) % 26);
      display.text[row][column][1] = static_cast<std::uint8_t>(row + 1);
    }
  }
  display.cursorRow = 12;
  display.cursorColumn = 0;
  display.mode = vpc::Mode::Text80;
}

}  // namespace outside::testing
