// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/About.h"

#include <QCoreApplication>
#include <QStringList>

#include "context/AppContext.h"
#include "context/ProgramDialogs.h"
#include "platform/AppInfo.h"

// Turns the build's names and version numbers into the About box's texts and passes them to the
// program's dialogs in one call. onHelpAbout reads them from AppInfo; the other functions only
// format their arguments. The box pads its numbers and the inquiry form does not: 1, 5 and 63 show
// as "Ver 1.05" and "Revision=0063", but as "Ver1.5.63" in the form.
QString AboutVersionText(int major, int minor) {
  return QStringLiteral("Ver %1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

QString AboutRevisionText(int revision) {
  return QStringLiteral("Revision=%1").arg(revision, 4, 10, QLatin1Char('0'));
}

QString InquiryFormText(const QString& productName, const QString& supportEmail, int major, int minor,
                        int revision) {
  const QString crlf = QStringLiteral("\r\n");
  // The version line fills its four places in a single arg call, so a "%2" inside the product name
  // stays as text.
  const QStringList lines = {
      QCoreApplication::translate("About", "SUB:Vosket 問い合わせ"),
      QStringLiteral("TO:") + supportEmail,
      QCoreApplication::translate("About", "ファイルの入手先:"),
      QCoreApplication::translate("About", "入手したファイル名(.LZH):"),
      QCoreApplication::translate("About", "%1のバージョン: Ver%2.%3.%4")
          .arg(productName, QString::number(major), QString::number(minor), QString::number(revision)),
      QCoreApplication::translate("About", "不具合内容"),
      QCoreApplication::translate("About", "試行錯誤の内容"),
  };
  // join puts CR LF only between lines: the first one added here ends the last line, the other two
  // leave blank lines.
  return lines.join(crlf) + crlf + crlf + crlf;
}

void onHelpAbout(AppContext& c) {
  const AppInfo& app = c.services.app;
  c.programDialogs.showAbout({
      .windowTitle = QCoreApplication::translate("About", "%1について").arg(app.FileDescription()),
      .comments = app.Comments(),
      .productName = app.ProductName(),
      .version = AboutVersionText(app.VersionMajor(), app.VersionMinor()),
      .revision = AboutRevisionText(app.VersionRevision()),
      .maker = app.CompanyName() + QLatin1Char('\n') + app.SupportEmail() + QLatin1Char('\n') +
               QCoreApplication::translate("About", "GNU 一般公衆利用許諾書 バージョン 3 以降"),
      .inquiryForm = InquiryFormText(app.ProductName(), app.SupportEmail(), app.VersionMajor(), app.VersionMinor(),
                                     app.VersionRevision()),
      .messageTitle = app.Title(),
  });
}
