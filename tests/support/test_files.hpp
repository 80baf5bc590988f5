// Test support: files and directories of a test, without any virtual PC.
#pragma once

#include <string>

namespace quimbo::testing {

// A directory of its own for a test, made empty; the process works in it until the next call. All of them
// lie under one directory of the test process, removed when the process ends.
std::string FreshDirectory(const std::string& name);

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

}  // namespace quimbo::testing
