// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's waveaudio device: one open WAV file as an ordered list of segments (ranges of the
// file's data chunk or of take files), played and recorded through an AudioBackend, edited by
// deleting ranges, and saved safely. Lives on the user-interface thread; the streams it runs use
// the audio callback and one disk thread each, which reach this object only through atomics and
// queued signals. Positions, lengths and ranges are frames of the content (64-bit), exactly; times
// in milliseconds or seconds are for the callers that show or read them.
//
// Every command returns DeviceError::None or its error (DeviceError.h), also kept in lastError().
// A frame equal to lengthFrames() is the very end; one outside [0, lengthFrames()] is refused.
// Modes: kNotReady with no file, kStopped, kPlaying, kRecording, kPaused.
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "engine/DeviceError.h"
#include "engine/FileIdentity.h"
#include "engine/KeptVersion.h"
#include "engine/RecordStart.h"

class AudioBackend;
class WaveSummary;

// Where the content lies on disk as one run of frames, for a reader with a descriptor of its own
// on another thread: the saved file's path, the byte of its first frame, its frame size.
struct DiskSamples {
  QString path;
  qint64 dataOffset = 0;
  int blockAlign = 0;
  int channels = 0;
  qint64 frames = 0;
  bool ieeeFloat = false;  // 32-bit float samples, read as scaled to the 32-bit integer range
};
// Frames [from, from + count) of source read through a descriptor of its own, as readFrames
// gives them; empty where the file cannot be read that far.
std::vector<qint32> ReadDiskSamples(const DiskSamples& source, qint64 from, qint64 count);
struct WavFileRefusal;

class WaveDevice : public QObject {
  Q_OBJECT
 public:
  explicit WaveDevice(AudioBackend& backend, QObject* parent = nullptr);
  ~WaveDevice() override;

  // Reads the header only: any size opens in the same short time. A file refused for where it is
  // (missing, no readable regular file) or for its header leaves the device as it was, what it
  // holds and plays included, and *refused (when given) says why; a file whose header reads is
  // taken: a run going on is stopped first (finished() follows) and the file held before let go,
  // also when the new one then proves to be of a coding nothing here decodes.
  DeviceError open(const QString& path, WavFileRefusal* refused = nullptr);
  // Stops what runs (without finished()) and lets go of the file; an unsaved take is discarded.
  void close();
  // Closes as close() does, but leaves every take under its name with its side file, for the next
  // start to offer as lost: what a recording that could not be saved leaves when the program ends.
  void closeLeavingTakes();
  bool isOpen() const;
  QString path() const;
  // The open file as this device opened or last saved it (invalid with none).
  FileIdentity fileIdentity() const;
  // Whether the open file's name now leads to another file, or to the file changed since then
  // (another program wrote it or put another in its place). A name that leads nowhere is no change:
  // the file has gone.
  bool fileChangedOnDisk() const;

  // Plays the frames from `fromFrame` (default: the position) to `toFrame` (default: the end). Returns at once;
  // finished() tells when it has ended. A play or record while another runs stops that one first.
  // A command that fails at once (no sound card, a refused format, a bad range) returns its error
  // and starts nothing, so finished() does not follow it.
  DeviceError play(std::optional<qint64> fromFrame = {}, std::optional<qint64> toFrame = {});
  // Records, inserting at `fromFrame` (default: the position); stops by itself at exactly
  // `toFrame` when given (a frame past what the file may hold: at that limit). Returns at once; finished() tells when it has ended. target is the file the
  // recording is meant for (default: the open file), kept with its takes for a recovery.
  // start: whether the take begins with frames heard on the monitor before it, and whether it waits
  // for sound (a level trigger; meanwhile, and while silence pauses it, waitingForSound()).
  DeviceError record(std::optional<qint64> fromFrame = {}, std::optional<qint64> toFrame = {}, const QString& target = {},
                     const RecordStart& start = {});
  // Pause keeps the command going (no finished()); resume goes on with the same `to`.
  DeviceError pause();
  DeviceError resume();
  // Ends a running or paused command; it reports finished().
  DeviceError stop();
  // Stops, then moves the position to `frame`.
  DeviceError seek(qint64 frame);

  // Writes the content to target (empty: the opened file) through a new file renamed over it, then
  // holds the saved file as if just opened (the position kept). Refused while playing or
  // recording, and into the opened file once fileChangedOnDisk() (DeviceError::FileChanged); on failure the
  // target, the opened file and the takes are as they were.
  DeviceError save(const QString& target = {});
  // save() into the opened file, keeping the version it replaces in out.kept (what an undo puts
  // back). Where the disk cannot hold what would be kept, the save goes ahead without it: out.kept
  // stays null and out.noRoom is true (also where the folder takes no new file or link, or the
  // state folder no record). Returns as save() does; on failure nothing is kept. A save that had
  // nothing to change keeps nothing either (out.kept null, out.noRoom false).
  DeviceError saveKeeping(KeepOutcome& out);
  // Puts `version` in place of the opened file and holds it as if just opened (the position kept
  // within its length); `version` then keeps the file it replaced, so that calling this again with
  // it takes the step back (undo, then redo). Refused with DeviceError::FileChanged once the opened file was
  // changed on disk by someone else (fileChangedOnDisk()), and while playing or recording
  // (DeviceError::DeviceBusy); a paused run is stopped first. A version of another state of the file than
  // the one open (put back out of turn) is refused with DeviceError::FileChanged too. On failure the file on
  // disk and `version` are as they were. The summary comes back with the version where it was
  // finished when that version was replaced.
  DeviceError putBack(KeptVersion& version);
  // Removes the frames [from, to) from the content (0 <= from <= to <= lengthFrames()); the file
  // changes only when saved. Integer PCM and 32-bit float only. Refused while playing or recording; a paused
  // command is stopped first (it reports finished()).
  DeviceError deleteFrames(qint64 from, qint64 to);

  int mode() const;  // the mode:: values of MediaControl.h
  qint64 positionFrames() const;  // the frame a play or a recording has reached, or the position
  qint64 lengthFrames() const;    // a running recording's frames included
  int sampleRate() const;  // frames per second of the open file, 0 with none
  bool canRecord() const;  // integer PCM or 32-bit float
  DeviceError lastError() const;
  quint64 lostFrames() const;  // overruns and underruns since open
  // Each channel's peak (0 to 1 of full scale) since the last call, while playing or recording;
  // empty otherwise.
  std::vector<float> takePeaks();
  // What the running or last recording lost (pauses included): separate dropouts and their
  // length in frames.
  struct Dropouts {
    quint64 count = 0;
    quint64 frames = 0;
  };
  Dropouts recordingDropouts() const;
  // The take being or last recorded ("~MCI????.TMP" in TMP, else TEMP, else the system's
  // temporary folder), empty if none.
  QString takeFilePath() const;
  // Played through the decoder (neither integer PCM nor 32-bit float: 64-bit float, the coded
  // formats): no recording, no edits.
  bool isDecoded() const;
  // The summary of the content for drawing it (null with no file). Built on a thread of its own,
  // started from the event loop after open() returns (a file opened unchanged, or just saved with
  // its summary known, is not read again); derived from the old one after deleteFrames(); grown by
  // a recording at the end of the content, else built again once the recording ends.
  std::shared_ptr<const WaveSummary> summary() const;
  // Frames [from, from + count) of the content as signed samples, interleaved by channel (8-bit
  // ones moved to centre on 0, 32-bit float ones scaled to the 32-bit integer range), for looking
  // at a few milliseconds of sound on this thread. Empty for a range outside the content, a file
  // that is neither integer PCM nor 32-bit float, or while a recording is
  // under way (its take is not in the content yet, so the frames after it would be the wrong ones).
  std::vector<qint32> readFrames(qint64 from, qint64 count) const;
  int channelCount() const;  // of the open file, 0 with none
  int frameBytes() const;    // bytes a frame of the open WAV file takes (a recording's too), 0 with none or decoded
  // Where the content is the saved file's data chunk as it stands on disk, of integer PCM or 32-bit
  // float; empty
  // otherwise (no file, decoded, a recording under way or not yet saved).
  std::optional<DiskSamples> diskSamples() const;

  // The monitor of a new recording: opens the input device in the file's format, so that
  // takePeaks() tells its level before the recording, and keeps start.heldFrames() of it heard
  // for the recording to begin with. It stays open through the recordings (handed to each, and
  // opened again after it), and is let go by stopMonitor(), close(), open(), a save, and any
  // error; it is no run (mode() stays kStopped, no finished()). A failure to open is kept in
  // monitorError() (Hardware when the device went away later; monitorChanged() tells it).
  DeviceError startMonitor(const RecordStart& start, const QString& target = {});
  void stopMonitor();
  bool monitoring() const;  // the monitor's input is open, or carries the recording
  QString monitorDevice() const;  // the device it opened (AudioDevice::name), empty for the default
  DeviceError monitorError() const;
  // A level-triggered recording waits for sound: before its first, or paused by silence.
  bool waitingForSound() const;

  // The devices (AudioDevice::name) that later recordings and plays open; empty for the default.
  void setDevices(const QString& input, const QString& output);

 signals:
  // A play or a recording has ended (its end, `to`, a stop, or an error): None or the error.
  void finished(DeviceError result);
  // Progress of a long save, 0 to 100.
  void progress(int percent);
  // The monitor's input went away by itself.
  void monitorChanged();
  // A level trigger turned waitingForSound() (queued from the recording's disk thread).
  void waitingChanged();

 private:
  void closeDevice(bool leaveTakes);
  DeviceError saveTo(const QString& target, KeepOutcome* keep);
  struct Impl;
  std::unique_ptr<Impl> d_;
  DeviceError startPlay(qint64 fromFrame, qint64 toFrame);
  DeviceError startRecord(qint64 atFrame, qint64 maxFrames, bool limitedByRiff, bool resuming);
  void onStreamEnded(quint64 generation);
  void onSessionEnded(quint64 id);
};
