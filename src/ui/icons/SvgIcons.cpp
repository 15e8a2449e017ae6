// SPDX-License-Identifier: GPL-3.0-or-later
// A build-time tool: draws SVG icons into files of raw pixels, so that the program shows its icons
// without any image plug-in: reading a PNG or an SVG through Qt loads every image plug-in to probe
// the file first, at start-up, when the first icon is drawn. With --png it writes PNG files instead,
// for the icon theme folders that the package installs (Qt writes PNG without a plug-in).
// Usage: vosket_svg_icons [--png] OUTPUT_DIR SIZES SVG...   SIZES is a comma-separated list of
// pixel sizes; each SVG is written at each size as NAME-SIZE.argb32: the rows of a square image in
// QImage::Format_ARGB32_Premultiplied (32-bit words, this machine's byte order), top row first;
// with --png as NAME-SIZE.png.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool png = argc > 1 && std::strcmp(argv[1], "--png") == 0;
  const int first = png ? 2 : 1;  // OUTPUT_DIR's place
  if (argc < first + 3) {
    std::fputs("usage: vosket_svg_icons [--png] OUTPUT_DIR SIZES SVG...\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[first]));
  const QStringList sizes = QString::fromLocal8Bit(argv[first + 1]).split(QLatin1Char(','));
  for (int i = first + 2; i < argc; ++i) {
    const QString svg = QString::fromLocal8Bit(argv[i]);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
      std::fprintf(stderr, "vosket_svg_icons: %s is no SVG\n", argv[i]);
      return 1;
    }
    const QString name = QFileInfo(svg).completeBaseName();
    for (const QString& size : sizes) {
      const int px = size.toInt();
      QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      renderer.render(&painter);
      painter.end();
      if (png) {
        const QString path = out.filePath(QStringLiteral("%1-%2.png").arg(name, size));
        if (!image.save(path, "PNG")) {
          std::fprintf(stderr, "vosket_svg_icons: cannot write %s\n", qPrintable(path));
          return 1;
        }
        continue;
      }
      QFile file(out.filePath(QStringLiteral("%1-%2.argb32").arg(name, size)));
      const qint64 bytes = qint64(px) * px * 4;  // a row of 32-bit pixels needs no padding
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
          file.write(reinterpret_cast<const char*>(image.constBits()), bytes) != bytes) {
        std::fprintf(stderr, "vosket_svg_icons: cannot write %s\n", qPrintable(file.fileName()));
        return 1;
      }
    }
  }
  return 0;
}
