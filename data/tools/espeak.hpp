// Speech by the espeak-ng program, run at build time.
#pragma once

#include <string>

#include "sound.hpp"

namespace datatools {

// Runs `program` (espeak-ng) on the request, using <scratch>.txt and <scratch>.wav as its files, and
// returns what it said as 22050 Hz mono samples. Throws std::runtime_error when it fails.
Samples SpeakWithEspeak(const std::string& program, const std::string& scratch, const SpeechRequest& request);

}  // namespace datatools
