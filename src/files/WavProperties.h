// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > プロパティ: the properties dialog of the current file.
#include <QString>
#include <cstdint>

class QDateTime;
class QLocale;
struct AppContext;
struct WavHeaderInfo;

// What the properties dialog shows, top to bottom.
struct WavPropertyRows {
  QString fileName;
  QString modified;
  QString size;
  QString shortName;
  QString length;
  QString audioFormat;
};

void onFileProperties(AppContext& c);
// Checks the file, reads its header and shows its properties; or shows one message.
void WavFileProperties(AppContext& c, const QString& path);

// Row texts taken from the header: the playing length ("10秒"; for a block-coded format without a
// sample size, such as GSM 6.10, from its frame count; empty when the header gives neither) and
// the audio format ("PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ"; an extensible file's named after its
// sub-format).
QString MediaLengthText(const WavHeaderInfo& info);
QString AudioFormatText(const WavHeaderInfo& info);
// The last-modified row: the locale's short date and time to the second ("2026/12/20 11:27:01").
QString ModifiedText(const QDateTime& modified, const QLocale& locale);
