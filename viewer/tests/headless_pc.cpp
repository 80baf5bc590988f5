#include "headless_pc.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "pc/session.hpp"

namespace pcxview::testing {

vpc::Machine& StartHeadlessPc() {
  for (const char* name : {"VPC_FD", "VPC_KEYS", "VPC_JOURNAL", "VPC_SNAPSHOTS", "VPC_TIME", "VPC_LIMIT"}) {
    unsetenv(name);
  }
  setenv("VPC_HEADLESS", "1", 1);
  return vpc::StartProgram("viewer_test", "");
}

std::string FreshDirectory(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pcxview-test-" + std::to_string(getpid())) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::current_path(dir);
  return dir.string();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace pcxview::testing
