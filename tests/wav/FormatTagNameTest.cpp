// SPDX-License-Identifier: GPL-3.0-or-later
// Format tag names: every entry of the table, exactly as the dialog shows it, and the fallback.
#include <gtest/gtest.h>

#include "wav/FormatTagName.h"

namespace {

// Each pair is checked on its own with a non-fatal expectation, so one run reports every entry
// that differs, with its tag. Spelling counts down to spaces: the name for 0x1001 has none after
// "S.p.A.", unlike those for 0x1000 and 0x1002.
TEST(FormatTagName, EveryRegisteredTagHasItsExactName) {
  // Tags are held as int so that decimal, hexadecimal and negative entries can share one table.
  const std::pair<int, const char*> table[] = {
      {1, "PCM"}, {2, "Microsoft ADPCM"}, {3, "Microsoft IEEE_FLOAT"}, {5, "IBM_CVSD"},
      {6, "Microsoft ALAW"}, {7, "Microsoft MULAW"}, {16, "OKI ADPCM"}, {17, "Intel DVI ADPCM / IMA ADPCM"},
      {18, "Videologic MEDIASPACE ADPCM"}, {19, "SIERRA ADPCM"}, {20, "Antex G723_ADPCM"},
      {21, "DSP Solutions DIGISTD"}, {22, "DSP Solutions DIGIFIX"}, {23, "DIALOGIC OKI ADPCM"},
      {24, "MEDIAVISION ADPCM"}, {32, "YAMAHA ADPCM"}, {33, "Speech Compression SONARC"},
      {34, "DSP Group TRUESPEECH"}, {35, "Echo Speech ECHOSC1"}, {36, "AUDIOFILE AF36"},
      {37, "Audio Processing APTX"}, {38, "AUDIOFILE AF10"}, {48, "Dolby Laboratories DOLBY AC2"},
      {49, "Microsoft GSM610"}, {50, "Microsoft MSNAUDIO"}, {51, "ANTEX ADPCME"},
      {52, "Control Resources VQLPC"}, {53, "DSP Solutions DIGIREAL"}, {54, "DSP Solutions DIGIADPCM"},
      {55, "Control Resources CR10"}, {56, "Natural MicroSystems VBXADPCM"},
      {57, "Crystal Semiconductor IMA ADPCM"}, {58, "Echo Speech ECHOSC3"}, {59, "Rockwell ADPCM"},
      {60, "Rockwell DIGITALK"}, {61, "Xebec Multimedia Solutions XEBEC"},
      {64, "Antex Electronics G721 ADPCM"}, {65, "Antex Electronics G728_CELP"}, {80, "Microsoft MPEG"},
      {85, "ISO/MPEG Layer3"}, {96, "Cirrus Logic CIRRUS"}, {97, "ESS Technology ESPCM"},
      {98, "Voxware VOXWARE"}, {99, "Canopus ATRAC"}, {100, "APICOM G726 ADPCM"},
      {101, "APICOM G722 ADPCM"}, {102, "Microsoft DSAT"}, {103, "Microsoft DSAT DISPLAY"},
      {128, "Softsound SOFTSOUND"}, {0x0100, "Rhetorex ADPCM"}, {0x0200, "Creative Labs ADPCM"},
      {0x0202, "Creative Labs FASTSPEECH8"}, {0x0203, "Creative Labs FASTSPEECH10"}, {0x0220, "Quarterdeck"},
      {0x0300, "Fujitsu FM_TOWNS SND"}, {0x0400, "Brooktree DIGITAL"},
      {0x1000, "Ing C. Olivetti & C., S.p.A. OLIGSM"}, {0x1001, "Ing C. Olivetti & C., S.p.A.OLIADPCM"},
      {0x1002, "Ing C. Olivetti & C., S.p.A. OLICELP"}, {0x1003, "Ing C. Olivetti & C., S.p.A. OLISBC"},
      {0x1004, "Ing C. Olivetti & C., S.p.A. OLIOPR"}, {0x1100, "Lernout & Hauspie LH CODEC"},
      {0x1400, "NORRIS"}, {-1, "DEVELOPMENT"},
  };
  // The cast gives the signed 16-bit form in which a header's tag arrives: a stored 0xFFFF is -1,
  // which is why the last entry is written as -1.
  for (const auto& [tag, name] : table) {
    EXPECT_EQ(FormatTagName(static_cast<int16_t>(tag)), QString::fromLatin1(name)) << "tag " << tag;
  }
}

// The probes sit in gaps (4 between 3 and 5, 0x0201 between 0x0200 and 0x0202), just past a run
// (8, 81, 104, 129, 0x1005, 0x1401) and at both ends of the 16-bit range. A lookup by range or by
// nearest entry would name some of them.
TEST(FormatTagName, TagsOutsideTheTableAreUnknown) {
  // 65534 arrives as -2; neighbours of entries and of the table's end are not ranges.
  for (int tag : {0, 4, 8, 81, 104, 129, 0x0201, 0x1005, 0x1401, -2, INT16_MIN, INT16_MAX}) {
    EXPECT_EQ(FormatTagName(static_cast<int16_t>(tag)), "UNKNOWN") << "tag " << tag;
  }
}

}  // namespace
