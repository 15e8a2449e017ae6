// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ChangedFile.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "files/WavLoader.h"

// Asks whether to load the document's file again and hands it to LoadWavFile only on Yes; other
// answers leave everything as it was. The path is copied before the question, so the file loaded
// is the one the text named.
void OfferReloadOfChangedFile(AppContext& c) {
  const QString file = c.document.path();
  QString text = QCoreApplication::translate("ChangedFile",
                                             "%1\n\nこのファイルは読み込んだ後で他のプログラムによって変更されたか置き換えられたため、"
                                             "操作を中止しました。ファイルはそのままです。")
                     .arg(file);
  if (c.document.isUnsaved()) text += QCoreApplication::translate("ChangedFile", "\n読み込み直すと、保存していない録音は破棄されます。");
  text += QCoreApplication::translate("ChangedFile", "\n\n今のファイルを読み込み直しますか。");
  const MsgResult byDefault = c.document.isUnsaved() ? MsgResult::No : MsgResult::Yes;
  if (c.message(text, MsgIcon::Question, MsgButtons::YesNo, byDefault) != MsgResult::Yes) return;
  LoadWavFile(c, file);
}
