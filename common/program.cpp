/*
 * Carries one program from its start to its end or successor, and runs outside commands in
 * between. StartGameProgram must come first, because it connects the machine and fills the state
 * the rest relies on. The ways out share an order: Silence, then LeaveProgram, then exit or execv.
 * Fail puts its report between those two steps, and the ending flag keeps a second failure from
 * starting the whole course again.
 */
#include "program.hpp"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "files.hpp"
#include "pc/clock.hpp"
#include "pc/code_address.hpp"
#include "pc/costs.hpp"
#include "pc/file_names.hpp"
#include "pc/journal.hpp"
#include "pc/keyboard.hpp"
#include "pc/screen_cells.hpp"
#include "pc/session.hpp"
#include "pc/snapshot.hpp"
#include "pc/speaker.hpp"
#include "state.hpp"

extern char** environ;

namespace quimbo {
namespace detail {
namespace {

// The first step of every way out (hand-over, end, failure report): no tone may sound on while the program
// loads its successor, closes its files or shows its report.
void Silence() {
  vpc::Machine& m = Pc();
  // Journalled only when a queued tone would still be sounding, though the speaker is silenced
  // either way.
  if (m.speaker.endStep.load() > vpc::ToneStep()) vpc::Journal("silence");
  vpc::SilenceSpeaker(m.speaker, vpc::ToneStep());
}

// What every way out of a program does once the speaker is silent: files closed, end snapshot, display returned.
void LeaveProgram() {
  // Set before the files are closed, so that a failure while closing takes the short exit in Fail.
  state.ending = true;
  CloseFiles();
  // Taken before the mode is restored, since setting the mode anew wipes what the program last
  // showed.
  vpc::TakeEndSnapshot(vpc::ProgramLabel());
  RestoreStartupMode();
}

}  // namespace

void RestoreStartupMode() {
  vpc::Machine& m = Pc();
  if (state.layerMode == state.startupMode) return;
  vpc::Charge(vpc::cost::kModeSwitch);
  // The mode is set anew, so that nothing drawn and no palette carries over to the next program.
  vpc::SetModeAnew(m.display, state.startupMode);
  // Makes a second call return early, without another mode switch or journal entry.
  state.layerMode = state.startupMode;
  vpc::Journal(state.startupMode == vpc::Mode::Graphics ? "mode graphics" : "mode text");
}

void Fail(std::string_view message, const void* site) {
  Silence();
  // A failure on the way out gets only its message on stderr; _Exit skips the exit handlers and
  // any further closing.
  if (state.ending) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::_Exit(0);
  }
  state.ending = true;
  std::string address = vpc::CodeAddress(site);
  std::string module = vpc::ModuleName();
  // Pads short names to eight columns, so Q8 is followed by six blanks; longer names are kept
  // whole.
  module.resize(std::max<std::size_t>(module.size(), 8), ' ');
  Text report = Text(message) + " in module " + module + " at address " + address;
  std::fprintf(stderr, "%s\n", cp437::ToUtf8(report).c_str());
  vpc::Journal("fail " + vpc::Quoted(Text(message)) + " " + vpc::ModuleName() + " " + vpc::Quoted(address));
  TeletypeNewLine();
  Teletype(report);
  TeletypeNewLine();
  // The console of the game is the window: only there is someone to press the key.
  if (vpc::HasWindow()) {
    TeletypeNewLine();
    Teletype("Hit any key to return to system");
    vpc::SleepUntil(vpc::SessionNs() + 500'000'000);
    vpc::Keyboard& keyboard = Pc().keyboard;
    // Drops the keys typed up to now, including during the half second above, so that only a fresh
    // key dismisses the report.
    while (vpc::PopKey(keyboard)) {
    }
    while (!vpc::PopKey(keyboard)) {
      vpc::WaitForKeyArrival(keyboard, vpc::SessionNs() + 100'000'000);
      vpc::CheckPower();
    }
    TeletypeNewLine();
  }
  LeaveProgram();
  vpc::Journal("end 0");
  std::exit(0);
}

}  // namespace detail

using detail::State;

void StartGameProgram(int argc, char** argv, std::string_view module) {
  vpc::Machine& m = vpc::StartProgram(argc > 0 ? argv[0] : "", module);
  detail::state = {};
  detail::last = detail::LastOperation::Other;
  State().startupMode = State().layerMode = m.display.mode.load();
  // The machine counts cursor cells from 0, this layer from 1.
  State().cursorRow = m.display.cursorRow + 1;
  State().cursorColumn = m.display.cursorColumn + 1;
  Text tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  State().commandLine = tail;
}

Text CommandLine() {
  detail::Operate(vpc::cost::kSimple);
  Text line = State().commandLine;
  // A line of blanks only is erased whole, as no first non-blank is found.
  line.erase(0, line.find_first_not_of(' ') == Text::npos ? line.size() : line.find_first_not_of(' '));
  for (char& c : line) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return line;
}

void RunCommand(const Text& commandLine) {
  detail::Operate(vpc::cost::kCommand);
  if (commandLine.size() > 124) QUIMBO_FAIL("Illegal function call");
  vpc::Journal("run " + vpc::Quoted(commandLine));
  std::vector<std::string> args;
  if (const char* comspec = std::getenv("COMSPEC"); comspec && *comspec) {
    args = {comspec, "/C", commandLine};
  } else {
    // The command's first word is looked for in the current directory before PATH.
    std::string line = commandLine;
    std::size_t start = line.find_first_not_of(' ');
    if (start != std::string::npos) {
      std::size_t end = line.find(' ', start);
      std::string word = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
      auto found = vpc::IsBareName(word) ? vpc::FindInCurrentDirectory(word) : std::nullopt;
      // Only the first word is replaced and its arguments stay: if "play x" finds PLAY, the shell
      // gets "./PLAY x". A file that is not executable is left to the shell's own search.
      if (found && access(found->c_str(), X_OK) == 0) line.replace(start, word.size(), "./" + *found);
    }
    args = {"/bin/sh", "-c", line};
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Writes out buffered output first, so that it appears before the child's.
  std::fflush(nullptr);
  pid_t child = 0;
  int error = posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error == ENOMEM || error == EAGAIN) QUIMBO_FAIL("Out of memory");
  if (error != 0) QUIMBO_FAIL("Illegal function call");
  int status = 0;
  // A signal can interrupt the wait, so it is repeated until the child has really been collected.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  vpc::AfterHostWait();
  vpc::SetRunning(vpc::RunName());
  vpc::CheckPower();
}

void HandOverTo(const Text& programFile) {
  detail::Silence();
  detail::Operate(vpc::cost::kProgramLoad);
  Text name = programFile;
  if (!vpc::IsBareName(name)) QUIMBO_FAIL("Bad file name");
  // A name without a dot gets the extension: "q8" becomes "q8.EXE", while "ende.con" stays as it
  // is.
  if (name.find('.') == Text::npos) name += ".EXE";
  auto found = vpc::FindInCurrentDirectory(name);
  if (!found) QUIMBO_FAIL("File not found");
  struct stat info {};
  // Checked before LeaveProgram, while files and display are still in place and Fail can give its
  // full report.
  if (stat(found->c_str(), &info) != 0 || !S_ISREG(info.st_mode) || access(found->c_str(), X_OK) != 0) {
    QUIMBO_FAIL("Path/File access error");
  }
  vpc::Journal("handover " + vpc::Quoted(programFile));
  detail::LeaveProgram();
  std::string path = "./" + *found;
  std::string argv0 = name;
  // The successor gets its name alone, so its command line is empty.
  char* argv[] = {argv0.data(), nullptr};
  // execv discards this process's memory, and unwritten stdio buffers with it.
  std::fflush(nullptr);
  execv(path.c_str(), argv);
  // Reached only when execv fails; the display is already given back, so the message goes to
  // stderr.
  std::fprintf(stderr, "Path/File access error: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
  std::exit(0);
}

void EndProgram() {
  detail::Silence();
  detail::LeaveProgram();
  vpc::Journal("end 0");
  std::exit(0);
}

// The macro takes the return address here, so the report names the caller of StopWithError.
void StopWithError(const Text& message) { QUIMBO_FAIL(message); }

}  // namespace quimbo
