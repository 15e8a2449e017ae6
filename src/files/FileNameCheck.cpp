#include "files/FileNameCheck.h"

#include "app/frmMain.h"
#include "platform/LocalFileNames.h"

QString InexactFileNameText(const QString& name) {
  return QStringLiteral("ファイル名に文字として読めないバイトが含まれているため、このファイルは扱えません。\nFile= ") +
         PrintableFileName(name);
}

bool CheckExactFileName(frmMain& f, const QString& name) {
  if (IsExactFileName(name)) return true;
  f.Msg(InexactFileNameText(name), MsgIcon::Information);
  return false;
}
