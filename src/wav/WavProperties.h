#pragma once
// File > プロパティ: the properties dialog of the current file.
#include <QString>
#include <cstdint>

class frmMain;
struct WavHeaderInfo;

void mnuFileProperties_Click(frmMain& f);
// Checks the file, reads its header and shows its properties; or shows one message.
void WavFileProperties(frmMain& f, const QString& path);

// Row texts taken from the header: the playing length ("10秒"; empty when the header gives no
// byte rate) and the audio format ("PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ").
QString MediaLengthText(const WavHeaderInfo& info);
QString AudioFormatText(const WavHeaderInfo& info);
