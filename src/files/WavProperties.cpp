// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/WavProperties.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "context/AppContext.h"
#include "context/Numbers.h"
#include "context/ProgramDialogs.h"
#include "context/SystemHelpers.h"
#include "files/WavReadMessages.h"
#include "platform/AppInfo.h"
#include "platform/FileSystem.h"
#include "transport/Transport.h"
#include "wav/FormatTagName.h"

namespace {

// The frames of a block-coded format that gives no sample size (GSM 6.10): the "fact" chunk's
// count, unless the data's size was not written (then the count was not either), else the whole
// blocks times the frames in each. -1 when the header gives neither.
qint64 BlockCodedFrames(const WavHeaderInfo& info) {
  if (info.factSampleCount && !info.dataToEnd) return *info.factSampleCount;
  const int blockAlign = static_cast<uint16_t>(info.header.nBlockAlign);
  if (info.samplesPerBlock <= 0 || blockAlign <= 0) return -1;
  return static_cast<qint64>(info.dataSize / static_cast<quint64>(blockAlign)) * info.samplesPerBlock;
}

}  // namespace

QString MediaLengthText(const WavHeaderInfo& info) {
  const PCMWaveHeader& h = info.header;
  // Bytes per second from sample size, channels and rate (4-bit samples count as half a byte),
  // not from nAvgBytesPerSec. A header without a positive rate has no length to show.
  const double bytesPerSecond = h.nBitsPerSample / 8.0 * h.nChannels * h.nSamplesPerSec;
  double seconds = 0;
  if (bytesPerSecond > 0) {
    seconds = info.dataSize / bytesPerSecond;
  } else if (h.nBitsPerSample == 0 && h.nSamplesPerSec > 0) {
    const qint64 frames = BlockCodedFrames(info);
    if (frames < 0) return {};
    seconds = static_cast<double>(frames) / h.nSamplesPerSec;
  } else {
    return {};
  }
  if (!std::isfinite(seconds)) return {};
  return SecondsToText(ToFixed(seconds));
}

QString AudioFormatText(const WavHeaderInfo& info) {
  const PCMWaveHeader& h = info.header;
  QString channels;
  if (h.nChannels == 1) channels = QCoreApplication::translate("WavProperties", "ﾓﾉﾗﾙ");
  else if (h.nChannels == 2) channels = QCoreApplication::translate("WavProperties", "ｽﾃﾚｵ");
  else channels = QString::number(h.nChannels) + QStringLiteral(" CH");
  // WAVE_FORMAT_EXTENSIBLE (0xFFFE, read as -2) names its coding in a sub-format.
  const int16_t tag = h.wFormatTag == -2 && info.subFormatTag != 0 ? static_cast<int16_t>(info.subFormatTag) : h.wFormatTag;
  QString text = FormatTagName(tag) + QStringLiteral(" , ") + QString::number(h.nSamplesPerSec) +
                 QStringLiteral(" Hz , ") + QString::number(h.nBitsPerSample) + QStringLiteral(" bits , ") + channels;
  // A file past 4 GiB is RF64, not a plain RIFF WAVE file: the form is named after the format.
  if (info.rf64) text += QStringLiteral(" , RF64");
  return text;
}

namespace {

// The locale's short time format with the seconds added after the minutes, in the separator it
// puts between hours and minutes: "H:mm" gives "H:mm:ss". Its long form is no use here: it adds
// a time zone, and in some locales (Japanese among them) spells the time out in words.
QString TimeFormatWithSeconds(const QLocale& locale) {
  const QString format = locale.timeFormat(QLocale::ShortFormat);
  qsizetype hoursEnd = -1, minutesStart = -1, minutesEnd = -1;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (quoted || c == QLatin1Char('\'')) continue;
    if (c == QLatin1Char('s')) return format;  // it shows seconds already
    if ((c == QLatin1Char('h') || c == QLatin1Char('H')) && minutesStart < 0) hoursEnd = i + 1;
    if (c == QLatin1Char('m') && (minutesStart < 0 || minutesEnd == i)) {
      if (minutesStart < 0) minutesStart = i;
      minutesEnd = i + 1;
    }
  }
  if (hoursEnd < 0 || minutesStart < hoursEnd) return format;
  return format.left(minutesEnd) + format.mid(hoursEnd, minutesStart - hoursEnd) + QStringLiteral("ss") +
         format.mid(minutesEnd);
}

}  // namespace

QString ModifiedText(const QDateTime& modified, const QLocale& locale) {
  return locale.toString(modified.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(modified.time(), TimeFormatWithSeconds(locale));
}

void WavFileProperties(AppContext& c, const QString& path) {
  const std::optional<WavHeaderInfo> info = CheckWavFile(c.services.dialogs, c.services.app.Title(), path);
  if (!info) return;
  FileSystem& fs = c.services.files;
  const std::optional<QDateTime> modified = fs.LastModified(path);
  const std::optional<qint64> size = fs.FileSize(path);

  WavPropertyRows rows;
  rows.fileName = path;
  rows.modified = modified ? ModifiedText(*modified, QLocale()) : QString();
  rows.size = QCoreApplication::translate("WavProperties", "%1 バイト").arg(GroupedDigits(size.value_or(0)));
  // Linux has no short (8.3) names: the absolute path stands in for one.
  rows.shortName = fs.AbsolutePath(path);
  rows.length = MediaLengthText(*info);
  rows.audioFormat = AudioFormatText(*info);
  c.programDialogs.showWavProperties(rows);
}

void onFileProperties(AppContext& c) {
  if (c.transport.busy()) {
    c.message(QCoreApplication::translate("WavProperties", "動作中ですので操作できません。"), MsgIcon::Warning);
    return;
  }
  WavFileProperties(c, c.document.path());
}
