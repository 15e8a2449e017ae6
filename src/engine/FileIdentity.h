// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What tells one file from another and a file from itself after a change: its device and inode,
// its size and its modification and change times. A file that another program rewrote, or put in
// its place under the same name, has another identity.
#include <QString>
#include <QtGlobal>

struct FileIdentity {
  quint64 device = 0, inode = 0;
  qint64 size = -1, modified = 0, changed = 0;  // times in ns
  bool operator==(const FileIdentity&) const = default;
  bool valid() const { return size >= 0; }
};
// Invalid where the file cannot be looked at (a name that leads nowhere).
FileIdentity IdentityOf(int fd);
FileIdentity IdentityOf(const QString& path);
