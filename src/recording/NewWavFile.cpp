// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/NewWavFile.h"

#include <QCoreApplication>

#include "context/ProgramState.h"
#include "context/Services.h"
#include "platform/AppInfo.h"
#include "platform/Dialogs.h"
#include "recording/NewRecording.h"
#include "wav/PcmWavWriter.h"

namespace {

// Decides which formats may be recorded and writes the empty WAV file, showing a message box when
// the writer reports an error. The two steps are independent: CreateNewPCMWav does not call
// IsRecordableFormat, so a caller has to check the format first.
QString FailureText(PcmWavWriteError error) {
  switch (error) {
    case PcmWavWriteError::None: break;
    case PcmWavWriteError::Open: return QStringLiteral("mmioOpen error");
    case PcmWavWriteError::CannotWrite: return QStringLiteral("MMIOERR_CANNOTWRITE");
    case PcmWavWriteError::HeaderWrite: return QStringLiteral("PCMWaveHeader write error");
  }
  // Reached for None, which CreateNewPCMWav never passes because it returns before asking for a
  // text.
  return {};
}

}  // namespace

bool IsRecordableFormat(int32_t frequency, int16_t bitsPerSample, int16_t channels, int16_t formatTag) {
  // The tag decides which sizes pass: 16 bits is accepted as PCM but refused as float.
  const bool wholeBytes = formatTag == kWaveFormatIeeeFloat
                              ? bitsPerSample == 32
                              : bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24 || bitsPerSample == 32;
  // Both limits are inclusive, and zero or negative channels and frequencies fail.
  return wholeBytes && channels >= 1 && channels <= kMaxRecordableChannels && frequency >= 1 &&
         frequency <= kMaxRecordableFrequency;
}

QString UnrecordableFormatText(const ProgramState& state) {
  return QCoreApplication::translate("NewWavFile",
                                     "この録音形式では新規作成できません。録音できるのは 8、16、24、32 ビットのリニア PCM と 32 ビット浮動小数点だけです。\n%1")
      .arg(RecordingFormatText(state));
}

bool CreateNewPCMWav(Dialogs& dialogs, const QString& title, const QString& path, const ProgramState& state) {
  // Any tag but float is written as PCM, the same reading IsRecordableFormat uses, so the check
  // and the header agree.
  const PcmWavWriteError error = WriteEmptyPcmWav(path, state.Frequency, state.BitsPerSample, state.Channels,
                                                state.FormatTag == kWaveFormatIeeeFloat ? kWaveFormatIeeeFloat : kWaveFormatPcm);
  if (error == PcmWavWriteError::None) return true;
  dialogs.message({title, FailureText(error), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok});
  return false;
}

bool CreateNewPCMWav(Services& services, const QString& path, const ProgramState& state) {
  return CreateNewPCMWav(services.dialogs, services.app.Title(), path, state);
}
