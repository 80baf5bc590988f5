// Sound effects and speech described as text, rendered to 22050 Hz mono samples.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "wav.hpp"

namespace datatools {

struct SpeechRequest {
  std::string voice;  // an espeak-ng voice, e.g. "de"
  std::string text;   // UTF-8
  int pitch = -1;     // 0..99, or -1 for the voice's own
  int speed = -1;     // words per minute, or -1 for the voice's own
};

// Says a line; returns 22050 Hz mono samples. Throws std::runtime_error.
using Speaker = std::function<Samples(const SpeechRequest&)>;

// Renders the sound description format described in wavc.cpp. Throws SourceError, and whatever
// `speak` throws.
Samples BuildSound(const std::string& name, std::string_view text, const Speaker& speak);

}  // namespace datatools
