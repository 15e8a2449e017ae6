// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DeviceDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "platform/AudioBackend.h"
#include "platform/DialogPlacement.h"
#include "ui/OkCancelButtons.h"

namespace {

// Lets the user pick a capture and a playback device while trying both out. Each list row carries
// its device's name and host as item data, from which the choice is read back, either to open a
// probe stream or to fill the values on OK. A probe pairs a stream with the client its callbacks
// use, so the old stream is dropped before its client is replaced. A timer polls the level and
// discards a tone stream that has ended.
constexpr int kNameRole = Qt::UserRole;
constexpr int kHostRole = Qt::UserRole + 1;

// Half a second of 440 Hz in 16-bit stereo at the format's rate, at a quarter of full scale.
class ToneClient final : public StreamClient {
 public:
  explicit ToneClient(int rate) : rate_(rate), left_(rate / 2) {}
  Result process(const void*, void* output, unsigned long frames) override {
    auto* out = static_cast<std::int16_t*>(output);
    for (unsigned long i = 0; i < frames; ++i) {
      // n_ runs on across calls, so the sine continues without a jump between buffers. Frames past
      // the end are filled with silence: at 44100 Hz the tone is 22050 frames, so with buffers of
      // 512 the 44th call writes 34 frames of tone and 478 of silence, then returns Complete.
      const double s = left_ > 0 ? std::sin(2 * std::numbers::pi * 440 * static_cast<double>(n_++) / rate_) : 0.0;
      out[2 * i] = out[2 * i + 1] = static_cast<std::int16_t>(s * 8192);
      if (left_ > 0) --left_;
    }
    return left_ > 0 ? Continue : Complete;
  }

 private:
  int rate_;
  std::int64_t left_;
  std::int64_t n_ = 0;
};

// The highest 16-bit sample heard since the last read, for the level bar.
class LevelClient final : public StreamClient {
 public:
  Result process(const void* input, void*, unsigned long frames) override {
    const auto* in = static_cast<const std::int16_t*>(input);
    int highest = peak_.load(std::memory_order_relaxed);
    // The input is mono, so one frame is one sample. Widening to int first lets -32768 become
    // 32768, which 16 bits cannot hold; the level bar's range ends at that value.
    for (unsigned long i = 0; i < frames; ++i) highest = std::max(highest, std::abs(int{in[i]}));
    peak_.store(highest, std::memory_order_relaxed);
    return Continue;
  }
  int takePeak() { return peak_.exchange(0, std::memory_order_relaxed); }

 private:
  std::atomic<int> peak_{0};
};

// Both clients cast their buffers to 16-bit integers, so the sample type here and those casts must
// change together.
StreamFormat ProbeFormat(const QString& device, int channels) {
  return {44100, channels, SampleType::S16, device};
}

// Names the first device flagged as default; when none is, the caption stays plain.
QString DefaultCaption(const std::vector<AudioDevice>& devices) {
  for (const AudioDevice& d : devices) {
    if (d.isDefault) return QCoreApplication::translate("DeviceDialog", "システムの既定（%1）").arg(d.description);
  }
  return QCoreApplication::translate("DeviceDialog", "システムの既定");
}

void AddItem(QListWidget* list, const QString& text, const QString& name, const QString& host, bool chosen) {
  // Constructing the item with the list appends it and makes the list its owner.
  auto* item = new QListWidgetItem(text, list);
  item->setData(kNameRole, name);
  item->setData(kHostRole, host);
  if (chosen) list->setCurrentItem(item);
}

void FillList(QListWidget* list, const std::vector<AudioDevice>& devices, const DeviceChoice& choice, bool monitors) {
  list->clear();
  // The default row starts as the current one, and a later row matching both name and host takes
  // over. A chosen device that is no longer present thus falls back to the default.
  AddItem(list, DefaultCaption(devices), {}, {}, true);
  for (const AudioDevice& d : devices) {
    // A monitor with the chosen name stays listed even when monitors are hidden, so unticking the
    // box does not lose the selection.
    if (d.isMonitor && !monitors && d.name != choice.name) continue;
    const QString text =
        d.isDefault ? QCoreApplication::translate("DeviceDialog", "%1（既定）").arg(d.description) : d.description;
    AddItem(list, text, d.name, d.hostApi, d.name == choice.name && d.hostApi == choice.hostApi);
  }
}

}  // namespace

DeviceDialog::DeviceDialog(const DeviceDialogValues& values, AudioBackend& backend, QWidget* parent)
    : QDialog(parent), values_(values), backend_(backend) {
  setObjectName(QStringLiteral("DEVICES"));
  setWindowTitle(tr("入出力デバイス"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  inputList = new QListWidget(this);
  inputList->setObjectName(QStringLiteral("lstInput"));
  outputList = new QListWidget(this);
  outputList->setObjectName(QStringLiteral("lstOutput"));
  monitorsBox = new QCheckBox(tr("モニターも表示する"), this);
  monitorsBox->setObjectName(QStringLiteral("chkMonitors"));
  monitorsBox->setChecked(false);
  inputLevel = new QProgressBar(this);
  inputLevel->setObjectName(QStringLiteral("barInputLevel"));
  inputLevel->setOrientation(Qt::Vertical);
  inputLevel->setRange(0, 32768);
  inputLevel->setTextVisible(false);
  testButton = new QPushButton(tr("テスト音(&T)"), this);
  testButton->setObjectName(QStringLiteral("cmdTestTone"));
  // Push buttons in a dialog are auto-default, which would let Return play the tone while this
  // button has the focus.
  testButton->setAutoDefault(false);

  auto* grid = new QGridLayout;
  // The captions name the lists for screen readers, and their access keys reach them.
  auto* inputCaption = new QLabel(tr("入力デバイス(&I):"), this);
  inputCaption->setBuddy(inputList);
  auto* outputCaption = new QLabel(tr("出力デバイス(&O):"), this);
  outputCaption->setBuddy(outputList);
  inputList->setAccessibleName(tr("入力デバイス"));
  outputList->setAccessibleName(tr("出力デバイス"));
  inputLevel->setAccessibleName(tr("入力レベル"));
  inputLevel->setAccessibleDescription(tr("選んだ入力デバイスの音の大きさ"));
  grid->addWidget(inputCaption, 0, 0);
  grid->addWidget(inputList, 1, 0);
  grid->addWidget(inputLevel, 1, 1);
  grid->addWidget(monitorsBox, 2, 0);
  grid->addWidget(outputCaption, 0, 2);
  grid->addWidget(outputList, 1, 2);
  grid->addWidget(testButton, 2, 2, Qt::AlignLeft);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addLayout(MakeOkCancelButtons(this, okButton, cancelButton));

  fillInputs();
  // Passing true filters nothing out, as the check box concerns the input list alone.
  FillList(outputList, values_.outputs, values_.output, true);
  connect(monitorsBox, &QCheckBox::toggled, this, [this] { fillInputs(); });
  connect(inputList, &QListWidget::currentRowChanged, this, [this] { listenToChosenInput(); });
  connect(testButton, &QPushButton::clicked, this, [this] { playTestTone(); });

  // The level bar follows the chosen input a few times a second.
  levelTimer_ = new QTimer(this);
  connect(levelTimer_, &QTimer::timeout, this, [this] {
    // The cast holds because listenToChosenInput is the one place that sets levelClient_, and it
    // stores a LevelClient.
    if (levelClient_) inputLevel->setValue(static_cast<LevelClient&>(*levelClient_).takePeak());
    if (toneStream_ && !toneStream_->isActive()) toneStream_.reset();
  });
  levelTimer_->start(100);
  listenToChosenInput();
  inputList->setFocus();
  CentreOnOwnerWhenShown(*this);
}

DeviceDialog::~DeviceDialog() {
  // The streams end before the clients their callbacks use.
  levelStream_.reset();
  toneStream_.reset();
}

void DeviceDialog::fillInputs() {
  // Read before FillList clears the list. On the first call there is no current row yet, so the
  // choice given to the dialog is used.
  const DeviceChoice current = inputList->currentItem() ? chosen(inputList) : values_.input;
  // Clearing and refilling changes the current row several times, and each change would reopen the
  // stream; with signals blocked, the single call below does it once.
  const QSignalBlocker quiet(inputList);
  FillList(inputList, values_.inputs, current, monitorsBox->isChecked());
  listenToChosenInput();
}

DeviceChoice DeviceDialog::chosen(QListWidget* list) const {
  const QListWidgetItem* item = list->currentItem();
  // No current row gives the same empty name and host as the default row.
  if (!item) return {};
  return {item->data(kNameRole).toString(), item->data(kHostRole).toString()};
}

void DeviceDialog::listenToChosenInput() {
  levelStream_.reset();
  // Clears the previous device's level, which would otherwise stand until the next timer tick.
  inputLevel->setValue(0);
  auto client = std::make_unique<LevelClient>();
  StreamError error = StreamError::None;
  // Mono: any device mixes down to one channel, and the level is of all of them.
  levelStream_ = backend_.openStream(StreamDirection::Capture, ProbeFormat(chosen(inputList).name, 1), *client, error);
  // Moving the pointer leaves the client at the address the stream was given. The old client is
  // freed here, after its stream was closed above.
  levelClient_ = std::move(client);
  if (levelStream_ && !levelStream_->start()) levelStream_.reset();
}

void DeviceDialog::playTestTone() {
  // A second click cuts off a tone still playing, and the old client is then free to be replaced.
  toneStream_.reset();
  const StreamFormat format = ProbeFormat(chosen(outputList).name, 2);
  auto client = std::make_unique<ToneClient>(format.rate);
  StreamError error = StreamError::None;
  toneStream_ = backend_.openStream(StreamDirection::Playback, format, *client, error);
  toneClient_ = std::move(client);
  // A device that fails to open or start leaves toneStream_ null, and the timer then skips it.
  if (toneStream_ && !toneStream_->start()) toneStream_.reset();
}

void DeviceDialog::onOk() {
  // values_ changes only here, so closing the dialog in another way keeps the choice it was opened
  // with.
  values_.input = chosen(inputList);
  values_.output = chosen(outputList);
  accept();
}
