/*
 * Turns the outcome of writing an empty PCM WAV file into true or false for the caller, with a
 * message box on failure. The writer returns an error code, a local helper maps it to a text, and
 * one overload merely supplies the program's dialogs and title to the other.
 */
#include "recording/NewWavFile.h"

#include "app/ProgramState.h"
#include "app/Services.h"
#include "platform/AppInfo.h"
#include "platform/Dialogs.h"
#include "wav/PcmWavWriter.h"

namespace {

QString FailureText(PcmWavWriteError error) {
  switch (error) {
    // Gives the empty text at the end; the caller has already returned true by then and does not
    // ask for it.
    case PcmWavWriteError::None: break;
    case PcmWavWriteError::Open: return QStringLiteral("mmioOpen error");
    case PcmWavWriteError::CannotWrite: return QStringLiteral("MMIOERR_CANNOTWRITE");
    case PcmWavWriteError::HeaderWrite: return QStringLiteral("PCMWaveHeader write error");
  }
  return {};
}

}  // namespace

bool CreateNewPCMWav(Dialogs& dialogs, const QString& title, const QString& path, const ProgramState& state) {
  const PcmWavWriteError error = WriteEmptyPcmWav(path, state.Frequency, state.BitsPerSample, state.Channels);
  if (error == PcmWavWriteError::None) return true;
  dialogs.message({title, FailureText(error), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok});
  return false;
}

bool CreateNewPCMWav(Services& services, const QString& path, const ProgramState& state) {
  return CreateNewPCMWav(services.dialogs, services.app.Title(), path, state);
}
