// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileNameCheck.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "platform/LocalFileNames.h"

// Tests a name before its file is used and words the refusal, which shows the name through
// PrintableFileName because its bytes may not be readable text.
QString InexactFileNameText(const QString& name) {
  return QCoreApplication::translate("FileNameCheck",
                                     "ファイル名に文字として読めないバイトが含まれているため、このファイルは扱えません。\nFile= %1")
      .arg(PrintableFileName(name));
}

bool CheckExactFileName(AppContext& c, const QString& name) {
  if (IsExactFileName(name)) return true;
  c.message(InexactFileNameText(name), MsgIcon::Information);
  return false;
}
