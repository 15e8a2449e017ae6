// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Help > VOSKETについて: the About box's texts.
#include <QString>

struct AppContext;

// "Ver 1.56": the minor number with at least two digits (1.05, 1.100).
QString AboutVersionText(int major, int minor);
// "Revision=0063": the revision with at least four digits.
QString AboutRevisionText(int revision);
// The inquiry form put on the clipboard, lines joined by CR LF, three more CR LF at its end.
QString InquiryFormText(const QString& productName, const QString& supportEmail, int major, int minor,
                        int revision);

// Help > VOSKETについて: shows the About box with the build's names and numbers.
void onHelpAbout(AppContext& c);
