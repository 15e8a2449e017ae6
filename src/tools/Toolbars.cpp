#include "tools/Toolbars.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>
#include <span>

#include "app/frmMain.h"

namespace {

// One button: its key, tooltip, icons, the menu item whose command it runs, and whether a
// separator follows it.
struct ToolbarButton {
  const char* key;
  const char* tooltip;
  const char* themeIcon;  // freedesktop icon name, or nullptr where no standard name fits
  const char* ownIcon;    // file under :/tools/icons/
  QAction* (*menuItem)(frmMain&);
  bool separatorAfter;
};

// Toolbar1: the file commands; each tooltip is the key itself.
const ToolbarButton kToolbar1[] = {
    {"新規作成", "新規作成", "document-new", "New", [](frmMain& f) { return f.mnuFileNew; }, false},
    {"開く", "開く", "document-open", "Open", [](frmMain& f) { return f.mnuFileLoad; }, false},
    {"上書き保存", "上書き保存", "document-save", "Save", [](frmMain& f) { return f.mnuFileSave; }, false},
    {"プロパティ", "プロパティ", "document-properties", "Properties", [](frmMain& f) { return f.mnuFileProperties; }, false},
    {"複製", "複製", "edit-copy", "Copy", [](frmMain& f) { return f.mnuFileCopy; }, true},
    {"オーディオプロパティ", "オーディオプロパティ", "audio-card", "AudioProperties",
     [](frmMain& f) { return f.mnuOptionAudioPropaty; }, true},
    {"ヘルプ", "ヘルプ", "help-contents", "Help", [](frmMain& f) { return f.mnuHelpView; }, false},
};

// Toolbar2: marks, playing around them, cutting. The icons come with the program: the buttons
// differ by the mark's number, which no theme icon shows.
const ToolbarButton kToolbar2[] = {
    {"Mark1", "マーク１に現在位置を記憶", nullptr, "Mark1", [](frmMain& f) { return f.mnuEditMark[1]; }, false},
    {"Mark2", "マーク2に現在位置を記憶", nullptr, "Mark2", [](frmMain& f) { return f.mnuEditMark[2]; }, false},
    {"MarkDirect", "マークに直接入力", nullptr, "MarkDirect", [](frmMain& f) { return f.mnuEditMarkDirect; }, true},
    {"PlayToMark1", "マーク1直前からマーク1までを再生", nullptr, "PlayToMark1",
     [](frmMain& f) { return f.mnuEditPlayToMark1; }, false},
    {"PlayFromMark1", "マーク1から再生", nullptr, "PlayFromMark1", [](frmMain& f) { return f.mnuEditPlayFromMark1; }, false},
    {"PlayToMark2", "マーク2直前からマーク2までを再生", nullptr, "PlayToMark2",
     [](frmMain& f) { return f.mnuEditPlayToMark2; }, false},
    {"PlayFromMark2", "マーク2から再生", nullptr, "PlayFromMark2", [](frmMain& f) { return f.mnuEditPlayFromMark2; }, true},
    {"CutFrontMark1", "マーク１以前を削除", nullptr, "CutFrontMark1", [](frmMain& f) { return f.mnuEditCutFrontMark; }, false},
    {"CutAfterMark2", "マーク２以後を削除", nullptr, "CutAfterMark2", [](frmMain& f) { return f.mnuEditCutAfterMark; }, false},
    {"CutSave", "マーク１以前とマーク２以後をｶｯﾄ", nullptr, "CutSave", [](frmMain& f) { return f.mnuEditGetMarkGap; }, false},
};

QIcon ButtonIcon(const ToolbarButton& b) {
  QIcon own(QStringLiteral(":/tools/icons/%1.svg").arg(QLatin1String(b.ownIcon)));
  return b.themeIcon ? QIcon::fromTheme(QLatin1String(b.themeIcon), own) : own;
}

template <size_t N>
void Fill(frmMain& f, QToolBar* bar, const ToolbarButton (&buttons)[N]) {
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bar->setIconSize(QSize(16, 16));
  for (const ToolbarButton& b : buttons) {
    const QString key = QString::fromUtf8(b.key);
    QAction* a = bar->addAction(ButtonIcon(b), key);
    a->setData(key);
    a->setToolTip(QString::fromUtf8(b.tooltip));
    QObject::connect(a, &QAction::triggered, &f, [&f, key] { Toolbar_ButtonClick(f, key); });
    if (b.separatorAfter) bar->addSeparator();
  }
}

}  // namespace

void BuildToolbars(frmMain& f) {
  // The icons live in the static library: register them before the first use.
  Q_INIT_RESOURCE(icons);
  Fill(f, f.Toolbar1, kToolbar1);
  Fill(f, f.Toolbar2, kToolbar2);
}

void Toolbar_ButtonClick(frmMain& f, const QString& key) {
  // The menu item's own action runs, so the button takes exactly the menu's path, with all of
  // that command's checks and messages.
  for (const auto& table : {std::span<const ToolbarButton>(kToolbar1), std::span<const ToolbarButton>(kToolbar2)}) {
    for (const ToolbarButton& b : table) {
      if (key == QString::fromUtf8(b.key)) {
        b.menuItem(f)->trigger();
        return;
      }
    }
  }
}
