// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A name the user gave (on the command line, in a file dialog, by a drop) is used only when the
// file system gets exactly that name; one whose bytes are no text is refused with a message.
#include <QString>

struct AppContext;

// The message about a name that cannot be used as given.
QString InexactFileNameText(const QString& name);
// True when name can be used; otherwise shows the message and returns false.
bool CheckExactFileName(AppContext& c, const QString& name);
