// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MprisAdaptors.h"

#include "platform/AppInfo.h"

QString MprisRootAdaptor::identity() const { return QStringLiteral("Vosket"); }
QString MprisRootAdaptor::desktopEntry() const { return QString::fromLatin1(kDesktopFileId); }
QStringList MprisRootAdaptor::uriSchemes() const { return {QStringLiteral("file")}; }
QStringList MprisRootAdaptor::mimeTypes() const { return {QStringLiteral("audio/x-wav"), QStringLiteral("audio/wav")}; }

// The Mpris object is also the parent, so Qt deletes the adaptor along with it.
MprisPlayerAdaptor::MprisPlayerAdaptor(Mpris* mpris) : QDBusAbstractAdaptor(mpris), mpris_(mpris) {
  // Mpris's own signal reaches the bus only through this relay, which passes the position on
  // unchanged.
  connect(mpris, &Mpris::seeked, this, [this](qint64 position) { emit Seeked(position); });
}
