#include "files/ChangedFile.h"

#include <QCoreApplication>

#include "app/AppContext.h"
#include "files/WavLoader.h"
#include "transport/Transport.h"

void OfferReloadOfChangedFile(AppContext& c) {
  const QString file = c.transport.fileName();
  QString text = QCoreApplication::translate("ChangedFile",
                                             "%1\n\nこのファイルは読み込んだ後で他のプログラムによって変更されたか置き換えられたため、"
                                             "操作を中止しました。ファイルはそのままです。")
                     .arg(file);
  if (c.state.unsaved) text += QCoreApplication::translate("ChangedFile", "\n読み込み直すと、保存していない録音は破棄されます。");
  text += QCoreApplication::translate("ChangedFile", "\n\n今のファイルを読み込み直しますか。");
  const MsgResult byDefault = c.state.unsaved ? MsgResult::No : MsgResult::Yes;
  if (c.message(text, MsgIcon::Question, MsgButtons::YesNo, byDefault) != MsgResult::Yes) return;
  c.state.CurrentFile = file;
  LoadWavFile(c);
}
