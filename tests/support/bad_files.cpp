/*
 * Puts the faults of a BadFiles into the session's options before the run, then checks the journal
 * for the single report they must lead to.
 */
#include "bad_files.hpp"

namespace quimbo::testing {

SessionResult RunWithBadFiles(SessionOptions options, const BadFiles& bad) {
  for (const std::string& name : bad.leaveOut) {
    if (name == "quimbo.cfg") {
      // The settings come from an option of their own, so emptying it leaves them out.
      options.settings.reset();
    } else {
      options.leaveOut.push_back(name);
    }
  }
  for (const auto& [name, bytes] : bad.files) options.files[name] = bytes;
  return RunSession(options);
}

::testing::AssertionResult EndsInReport(const SessionResult& run, const BadFiles& bad, const std::string& module) {
  std::string fault;
  for (const std::string& name : bad.leaveOut) fault += " without " + name;
  for (const auto& [name, bytes] : bad.files) fault += " with a bad " + name;
  auto failure = [&] { return ::testing::AssertionFailure() << "\"" << bad.message << "\"" << fault << ": "; };
  const std::vector<std::string> fails = run.Events("fail ");
  if (fails.size() != 1) return failure() << fails.size() << " failure reports in\n" << run.journal;
  // The space after the module ends its name: Q1 does not match a report from Q11. The address
  // that follows is left unchecked.
  if (!fails[0].starts_with("fail \"" + bad.message + "\" " + module + " ")) return failure() << fails[0];
  if (run.Has("mode graphics") != bad.graphics) {
    return failure() << (bad.graphics ? "not" : "") << " in the graphics mode:\n" << run.journal;
  }
  if (!run.Events("handover ").empty()) return failure() << run.Events("handover ")[0];
  return ::testing::AssertionSuccess();
}

}  // namespace quimbo::testing
