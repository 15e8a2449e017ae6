// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the files a KeptVersion holds are named and recorded. Each kept file is a hidden file in
// the folder of the file it belongs to (".~vosket-" pid "-" start ticks "-" counter ".kept"), and
// each KeptVersion has one small record in the user's state folder ($XDG_STATE_HOME, else
// ~/.local/state, then vosket/kept/) that names its files, with their device and inode, and its
// owner (pid, start time, boot): what a killed program kept is found and removed from there.
#include <QByteArray>
#include <QString>
#include <vector>

struct KeptFile {
  QByteArray path;
  quint64 device = 0, inode = 0;
};

// A new hidden name for a kept file in folder: unique within this process, and of a form no
// other file of the program has (a save's hidden files end in ".saving").
QByteArray KeptFileName(const QString& folder);

// The folder of the records (not created).
QString KeptRecordFolder();

// A record of this process's, named once and rewritten whole (a new file renamed over the old)
// each time the files it names change.
class KeptRecord {
 public:
  KeptRecord() = default;
  ~KeptRecord();  // removes the record
  KeptRecord(const KeptRecord&) = delete;
  KeptRecord& operator=(const KeptRecord&) = delete;
  // Writes the record naming files, durably; false (errno set) when it cannot be written.
  bool write(const std::vector<KeptFile>& files);

 private:
  QByteArray path_;
};

// Removes a kept file by name where it is still the recorded one: a regular file of this user's
// (not a link) with the recorded device and inode, under a kept file's name.
void RemoveKeptFile(const KeptFile& file);
