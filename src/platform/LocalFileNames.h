// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names as the file system holds them: any bytes but "/" and NUL. Qt keeps names as text and
// turns them back into bytes with QFile::encodeName (UTF-8 here). Bytes that are no UTF-8 have no
// text of their own: Qt decodes them as U+FFFD, and that text encodes to the bytes of another
// name. These helpers keep such a name recognisable, so that it is refused rather than taken for
// a different file.
#include <QByteArray>
#include <QString>

// The text of a name given as bytes. Valid UTF-8 is decoded; every byte that is not part of a
// valid sequence becomes one of U+DC80..U+DCFF, which no bytes decode to: the text then fails
// IsExactFileName, and it still says which bytes it came from.
QString FileNameFromBytes(const QByteArray& bytes);

// True when the name reaches the file system byte for byte: its bytes decode to the same text.
bool IsExactFileName(const QString& name);

// The name for a message: bytes that are no text shown as \xE9.
QString PrintableFileName(const QString& name);

// A path as a listing of the file system gives it (a file dialog's choice). A component shown as
// U+FFFD may stand for a name whose bytes are no UTF-8; where its folder holds such a name, that
// component is put back in the form of FileNameFromBytes, so that the path is not exact and the
// file is not confused with the one whose name is the U+FFFD text itself.
QString ListedPathAsOnDisk(const QString& path);
