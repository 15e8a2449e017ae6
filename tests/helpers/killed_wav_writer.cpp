// SPDX-License-Identifier: GPL-3.0-or-later
// A writer built on libsndfile that is killed before it closes its file, as a recorder killed in
// the middle of a take is: it writes a 440 Hz tone (44100 Hz, 16-bit stereo) of the given number
// of frames, after a Broadcast WAV "bext" chunk when asked, and ends by SIGKILL. libsndfile writes
// the samples as they come and the sizes only when the file is closed, so the file keeps the
// sizes written before any sound.
//
//   killed_wav_writer FILE FRAMES [bext]
#include <sndfile.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "bext") != 0)) {
    std::fprintf(stderr, "usage: killed_wav_writer FILE FRAMES [bext]\n");
    return 2;
  }
  const long frames = std::atol(argv[2]);
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
  if (!file) {
    std::fprintf(stderr, "killed_wav_writer: %s\n", sf_strerror(nullptr));
    return 1;
  }
  if (argc == 4) {
    SF_BROADCAST_INFO bext{};
    std::strncpy(bext.description, "killed_wav_writer", sizeof bext.description);
    if (sf_command(file, SFC_SET_BROADCAST_INFO, &bext, sizeof bext) != SF_TRUE) return 1;
  }
  std::vector<short> samples(static_cast<size_t>(frames) * 2);
  for (long i = 0; i < frames; ++i) {
    const short v = static_cast<short>(std::lround(8000 * std::sin(2 * M_PI * 440 * i / 44100.0)));
    samples[2 * i] = v;
    samples[2 * i + 1] = static_cast<short>(-v);
  }
  if (sf_writef_short(file, samples.data(), frames) != frames) return 1;
  std::raise(SIGKILL);
  return 1;
}
