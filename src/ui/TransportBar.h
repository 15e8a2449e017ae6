#pragma once
// The transport bar: eight buttons that give the transport the user's commands and show, by
// being enabled or not, which commands it takes in its present state.
#include <QWidget>
#include <array>

#include "transport/Transport.h"

class QToolButton;

class TransportBar : public QWidget {
  Q_OBJECT
 public:
  explicit TransportBar(Transport& transport, QWidget* parent = nullptr);

  QToolButton* button(Transport::Command command) const { return buttons_[static_cast<int>(command)]; }

 private:
  void refresh();

  Transport& transport_;
  std::array<QToolButton*, Transport::kCommandCount> buttons_{};
};
