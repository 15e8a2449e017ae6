#pragma once
// File > プロパティ: the properties dialog of the current file.
#include <QString>
#include <cstdint>

class QDateTime;
class QLocale;
class frmMain;
struct WavHeaderInfo;

void mnuFileProperties_Click(frmMain& f);
// Checks the file, reads its header and shows its properties; or shows one message.
void WavFileProperties(frmMain& f, const QString& path);

// Row texts taken from the header: the playing length ("10秒"; empty when the header gives no
// byte rate) and the audio format ("PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ").
QString MediaLengthText(const WavHeaderInfo& info);
QString AudioFormatText(const WavHeaderInfo& info);
// The last-modified row: the locale's short date and time to the second ("2026/12/20 11:27:01").
QString ModifiedText(const QDateTime& modified, const QLocale& locale);
