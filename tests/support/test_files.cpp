/*
 * Gives a test an empty working directory and reads or writes whole files byte for byte. Relative
 * names a test uses afterwards resolve inside the directory FreshDirectory entered last.
 */
#include "test_files.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quimbo::testing {

std::string FreshDirectory(const std::string& name) {
  namespace fs = std::filesystem;
  // Initialised on the first call and no later one, so the exit handler is registered once and a
  // forked child still finds its parent's number here.
  static const pid_t owner = [] {
    std::atexit([] {
      if (getpid() != owner) return;  // a forked death test ends while its parent goes on
      std::error_code ignored;
      fs::current_path(fs::temp_directory_path(), ignored);
      fs::remove_all(fs::temp_directory_path() / ("quimbo-test-" + std::to_string(owner)), ignored);
    });
    return getpid();
  }();
  fs::path dir = fs::temp_directory_path() / ("quimbo-test-" + std::to_string(owner)) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::current_path(dir);
  return dir.string();
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace quimbo::testing
