// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BundledIcon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>
#include <vector>

#include "ui/LazyIcon.h"

// Builds a lazy icon whose callback reads one raw pixel resource per listed size and adds each as
// a pixmap.
QIcon BundledIcon(const QString& name, std::initializer_list<int> sizes) {
  // The sizes are copied because an initializer_list's array may be gone when the lambda runs.
  return LazyIcon([name, sizes = std::vector<int>(sizes)] {
    QIcon icon;
    for (int size : sizes) {
      const QByteArray pixels =
          QResource(QStringLiteral(":/ui/icons/%1-%2.argb32").arg(name).arg(size)).uncompressedData();
      // At four bytes per pixel, size 16 needs exactly 1024 bytes; any other length ends the
      // program.
      if (pixels.size() != qsizetype(size) * size * 4) qFatal("icon %s: no pixels at %d", qPrintable(name), size);
      const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size, QImage::Format_ARGB32_Premultiplied);
      icon.addPixmap(QPixmap::fromImage(image));  // a deep copy: the bytes go with this scope
    }
    return icon;
  });
}
