// Test support: each test runs as a program on a new headless virtual PC of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pc/machine.hpp"
#include "support/test_files.hpp"

namespace quimbo::testing {

// Starts a new headless session (VPC_TIME as given) and this process as the game program "TEST" in it.
vpc::Machine& FreshPc(const char* timeOfDay = nullptr);

// The failure report a failing operation prints, as a pattern for death tests.
std::string ReportPattern(const std::string& message);

class PcTest : public ::testing::Test {
 protected:
  void SetUp() override { pc = &FreshPc(); }
  vpc::Machine* pc = nullptr;
};

}  // namespace quimbo::testing
