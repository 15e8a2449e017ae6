// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LazyIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <memory>

namespace {

class LazyIconEngine final : public QIconEngine {
 public:
  explicit LazyIconEngine(std::function<QIcon()> make) : made_(std::make_shared<Made>(std::move(make))) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  // size is in device pixels here, as QIcon::pixmap passes it.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size / scale, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return icon().availableSizes(mode, state); }
  // Every icon made this way draws something (a theme's, the program's own or a drawn one).
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("LazyIconEngine"); }
  QIconEngine* clone() const override { return new LazyIconEngine(*this); }

 private:
  // Shared by the copies that QIcon makes, so that the icon is made once.
  struct Made {
    explicit Made(std::function<QIcon()> m) : make(std::move(m)) {}
    std::function<QIcon()> make;
    QIcon icon;
    bool done = false;
  };
  const QIcon& icon() {
    if (!made_->done) {
      made_->icon = made_->make();
      made_->done = true;
    }
    return made_->icon;
  }
  std::shared_ptr<Made> made_;
};

}  // namespace

QIcon LazyIcon(std::function<QIcon()> make) { return QIcon(new LazyIconEngine(std::move(make))); }
