// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the program shows its texts in, chosen from the user's languages.
#include <QString>
#include <QStringList>
#include <functional>

// The first of the languages (as QLocale::uiLanguages lists them, "en-US" or "en_US", the most
// wanted first) that is Japanese, the program's own, or for which `available` holds, trying each
// language with its country ("en_US") and then without ("en"); "ja" where none is.
QString ChooseLanguage(const QStringList& languages, const std::function<bool(const QString&)>& available);
