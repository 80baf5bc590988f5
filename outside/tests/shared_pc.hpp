// A fresh headless virtual PC that the test owns, as a game program owns its session, and the staged
// stand-ins run on it as that program's outside commands: they map the same machine, so the test can set up
// the caller's screen before a command and look at every byte of the display after it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fixtures.hpp"
#include "pc/machine.hpp"

namespace outside::testing {

// The staged game directory, where the stand-ins and the data files are.
std::filesystem::path GameDirectory();

class SharedPc {
 public:
  SharedPc();
  // Removes the directory, unless the test has failed and it may tell why.
  ~SharedPc();
  SharedPc(const SharedPc&) = delete;
  SharedPc& operator=(const SharedPc&) = delete;

  vpc::Machine& Machine();
  // The commands' current directory; its parent holds the journal and the key script.
  const std::filesystem::path& Directory() const { return directory_; }

  void Put(const std::string& name, const Bytes& bytes) const;
  // Copies a staged data file into the directory under `as`; false when the build has not staged it.
  bool Stage(const std::string& name, const std::string& as) const;

  // Runs a stand-in of the game directory, `command` being its file name and arguments, and waits for it.
  // Returns its exit code, 128 + the signal when a signal ended it.
  int Run(const std::vector<std::string>& command, const std::string& keys = "");
  pid_t Start(const std::vector<std::string>& command, const std::string& keys = "");
  static int Wait(pid_t child);

  std::string Journal() const;
  std::string Errors() const;

 private:
  std::filesystem::path base_, directory_;
};

// The caller's screen before a command: a graphics picture that uses every colour with a palette of its
// own, or a text screen full of characters with the cursor in its middle.
void DrawCallerPicture(vpc::Display& display);
void FillCallerText(vpc::Display& display);

}  // namespace outside::testing
