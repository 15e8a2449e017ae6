// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The format of new recordings, as the audio format dialog shows and changes it.
#include <QString>
#include <cstdint>

struct RecordingFormat {
  int32_t frequency = 44100;
  int16_t bitsPerSample = 16;
  int16_t channels = 2;
  int16_t formatTag = 1;  // 1 PCM, 3 IEEE float (32 bits); the hidden frame's 2 MS ADPCM, 17 IMA ADPCM, 49 GSM 6.10
};

struct AudioFormatRequest {
  RecordingFormat current;
  QString tempDrive;  // the recordable time shown is for the free space there
};
