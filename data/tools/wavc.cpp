// wavc: renders a sound description into a WAV file (PCM, 16-bit, mono, 22050 Hz).
//
//   wavc <source.txt> <out.wav> [<espeak-ng program>]
//
// Statements, one per line, play one after another; blank lines and lines starting with '#' are
// skipped. Durations are milliseconds (1..60000), volumes percent of full scale (default 80).
//
//   wave sine|square|triangle|saw     waveform of the tones and sweeps that follow (default sine)
//   tone <hz> <ms> [volume <%>] [fade <%>]
//   sweep <hz0> <hz1> <ms> [volume <%>] [fade <%>]
//                                     pitch glides linearly from hz0 to hz1
//   noise <ms> [volume <%>] [fade <%>]
//                                     white noise, the same every build
//   silence <ms>
//   speak <voice> "<text>" [volume <%>] [pitch <0..99>] [speed <80..450>]
//                                     a line said by espeak-ng (voice e.g. de), its peak brought to
//                                     the volume; speed in words per minute
//
// 'fade' is the volume reached at the end, falling or rising linearly from 'volume'. Tones, sweeps and
// noise fade in and out over 2 ms so that pieces join without clicks. Example, a jump:
//
//   wave square
//   sweep 300 900 120 volume 40 fade 10
//   silence 30
//   speak de "Hopp!"
#include <cstdio>
#include <exception>
#include <string>

#include "espeak.hpp"
#include "file_io.hpp"
#include "sound.hpp"
#include "wav.hpp"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: wavc <source.txt> <out.wav> [<espeak-ng program>]\n");
    return 2;
  }
  try {
    const std::string out = argv[2];
    datatools::Speaker speak;
    if (argc == 4) {
      const std::string program = argv[3];
      speak = [program, out](const datatools::SpeechRequest& request) {
        return datatools::SpeakWithEspeak(program, out + ".speech", request);
      };
    }
    const datatools::Samples samples = datatools::BuildSound(argv[1], datatools::ReadTextFile(argv[1]), speak);
    datatools::WriteFile(out, datatools::EncodeWav(samples));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
