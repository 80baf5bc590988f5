/*
 * Turns a speech request into samples by running espeak-ng as a child process. The text goes out
 * through one scratch file and the speech comes back through a WAV file, which DecodeWav converts.
 * Calls that overlap need different scratch names, since both files are named after it.
 */
#include "espeak.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace datatools {

Samples SpeakWithEspeak(const std::string& program, const std::string& scratch, const SpeechRequest& request) {
  const std::string textFile = scratch + ".txt";
  const std::string wavFile = scratch + ".wav";
  // The text goes through a file, so a line starting with '-' is never taken for an option.
  WriteTextFile(textFile, request.text);
  std::vector<std::string> args = {program, "-b", "1", "-v", request.voice, "-f", textFile, "-w", wavFile};
  if (request.pitch >= 0) args.insert(args.end(), {"-p", std::to_string(request.pitch)});
  if (request.speed >= 0) args.insert(args.end(), {"-s", std::to_string(request.speed)});
  // The pointers refer into the strings of args, so args must not change from here on. The list
  // must end in a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawn returns its error code directly instead of setting errno.
  const int spawnError = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (spawnError != 0) {
    std::remove(textFile.c_str());
    throw std::runtime_error("cannot run " + program + ": " + std::strerror(spawnError));
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal can interrupt the wait while the child still runs, so EINTR just waits again.
    if (errno != EINTR) throw std::runtime_error("lost " + program + ": " + std::strerror(errno));
  }
  std::remove(textFile.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::remove(wavFile.c_str());
    throw std::runtime_error(program + " failed on voice '" + request.voice + "'");
  }
  Samples said = DecodeWav(ReadFile(wavFile));
  std::remove(wavFile.c_str());
  return said;
}

}  // namespace datatools
