#include "fresh_pc.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/program.hpp"
#include "pc/session.hpp"

namespace quimbo::testing {

vpc::Machine& FreshPc(const char* timeOfDay) {
  unsetenv("VPC_FD");
  setenv("VPC_HEADLESS", "1", 1);
  unsetenv("VPC_KEYS");
  unsetenv("VPC_JOURNAL");
  unsetenv("VPC_SNAPSHOTS");
  if (timeOfDay) {
    setenv("VPC_TIME", timeOfDay, 1);
  } else {
    unsetenv("VPC_TIME");
  }
  static char name[] = "test";
  char* argv[] = {name, nullptr};
  StartGameProgram(1, argv, "TEST");
  return vpc::Pc();
}

std::string FreshDirectory(const std::string& name) {
  namespace fs = std::filesystem;
  static const fs::path root = [] {
    static const pid_t owner = getpid();
    std::atexit([] {
      if (getpid() != owner) return;  // a forked death test ends while its parent goes on
      std::error_code ignored;
      fs::current_path(fs::temp_directory_path(), ignored);
      fs::remove_all(fs::temp_directory_path() / ("quimbo-test-" + std::to_string(owner)), ignored);
    });
    return fs::temp_directory_path() / ("quimbo-test-" + std::to_string(owner));
  }();
  fs::path dir = root / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::current_path(dir);
  return dir.string();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string ReportPattern(const std::string& message) {
  return message + " in module TEST     at address [0-9A-F]{4}:[0-9A-F]{4}";
}

}  // namespace quimbo::testing
