// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a file: the one way a file becomes the document's (File > Load, a drop, the command line,
// a recovered take, a reload of a changed file).
#include <QString>

struct AppContext;

// Opens path in the transport and as the document (its path, no marks, nothing unsaved) and
// brings the window up to date. A file refused for where it is or for its header is told with
// one message and changes nothing: the file open before, its marks and an unsaved recording stay.
// True when the file was taken, also one the device then cannot decode (which is told too).
bool LoadWavFile(AppContext& c, const QString& path);
