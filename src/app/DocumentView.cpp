// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DocumentView.h"

#include <QObject>

#include "context/AppContext.h"
#include "editing/Marks.h"
#include "editing/UndoCut.h"
#include "platform/AppInfo.h"

// Forwards the document's signals to calls on c.view. The connections all use receiver as their
// context object, so Qt drops them when receiver is destroyed, and DisconnectDocumentView can find
// them by that one pointer. The lambdas hold c by reference, so c must outlive the connections.
void ConnectDocumentView(AppContext& c, QObject& receiver) {
  Document* document = &c.document;
  QObject::connect(document, &Document::pathChanged, &receiver, [&c](const QString& path) {
    c.view.setTitle(path + QStringLiteral(" - ") + c.services.app.ProductName());
    // Another file has no cuts to take back.
    ShowCutHistory(c);
  });
  QObject::connect(document, &Document::marksChanged, &receiver, [&c](int index, Document::MarkOrigin origin) {
    c.view.setMarkCaption(index, MarkCaption(index, c.document.mark(index), origin, MarkRate(c)));
  });
  QObject::connect(document, &Document::recordingUnderWayChanged, &receiver,
                   [&c](bool underWay) { c.view.setSliderEnabled(!underWay); });
}

void DisconnectDocumentView(AppContext& c, QObject& receiver) {
  // The null signal and slot act as wildcards: everything connected from the document to receiver
  // is cut, wherever it was connected.
  QObject::disconnect(&c.document, nullptr, &receiver, nullptr);
}
