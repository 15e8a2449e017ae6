/*
 * Turns a command string into a record in two passes. The first cuts the text into tokens and
 * remembers which were quoted; the second reads the verb, then the file or device name, then the
 * remaining arguments according to the verb. A shared index walks the tokens, and a keyword that
 * takes a value moves it forward itself. The first error stops the work, and the caller's record
 * is filled only when the whole command is valid.
 */
#include "engine/CommandStringParser.h"

#include <cmath>

#include <QList>

#include "engine/DeviceError.h"

namespace {

// The quoted mark outlives the quotes themselves, because a quoted word may be a name but never a
// keyword.
struct Token {
  QString text;
  bool quoted = false;
};

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool IsControl(QChar c) { return c.category() == QChar::Other_Control; }

// Refuses unpaired surrogates as well as control characters. Line breaks count as control
// characters, so they fail the command instead of separating words.
bool HasUnsafeCharacter(const QString& text) {
  if (!QStringView(text).isValidUtf16()) return true;
  for (QChar c : text)
    if (IsControl(c)) return true;
  return false;
}

// Splits the command into words and quoted texts. A quoted text may hold blanks but no quote and
// no control character; it must end the command or be followed by a blank.
int Tokenize(const QString& s, QList<Token>& out) {
  const qsizetype n = s.size();
  qsizetype i = 0;
  for (;;) {
    while (i < n && IsBlank(s[i])) ++i;
    // The only successful exit. An empty or blank command gets here with no tokens, and the parser
    // then reports the missing command.
    if (i >= n) return mci::kNoError;
    Token t;
    if (s[i] == u'"') {
      const qsizetype close = s.indexOf(u'"', i + 1);
      if (close < 0) return mci::kNoClosingQuote;
      // Two quotes with nothing between them still make a token, with empty text; the places that
      // need a name check for that.
      t.text = s.mid(i + 1, close - i - 1);
      t.quoted = true;
      i = close + 1;
      if (i < n && !IsBlank(s[i])) return mci::kExtraCharacters;
      if (HasUnsafeCharacter(t.text)) return mci::kFilenameRequired;
    } else {
      const qsizetype start = i;
      while (i < n && !IsBlank(s[i])) {
        if (s[i] == u'"') return mci::kExtraCharacters;
        ++i;
      }
      t.text = s.mid(start, i - start);
      if (HasUnsafeCharacter(t.text)) return mci::kUnrecognizedKeyword;
    }
    out.append(t);
  }
}

bool Is(const Token& t, const char* keyword) {
  return !t.quoted && t.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// Milliseconds: digits with an optional point and fraction, rounded to the nearest whole number.
int ParseMilliseconds(const Token& t, qint64& ms) {
  if (t.quoted || t.text.isEmpty()) return mci::kBadInteger;
  qsizetype digits = 0, intDigits = 0;
  bool point = false;
  for (QChar c : t.text) {
    if (c == u'.' && !point) {
      point = true;
    } else if (c >= u'0' && c <= u'9') {
      ++digits;
      // Leading zeros are not counted, so 007.5 has four digits but one whole digit, and padding
      // can't push a small number over the limit of ten.
      if (!point && (intDigits > 0 || c != u'0')) ++intDigits;
    } else {
      return mci::kBadInteger;
    }
  }
  // Catches a lone point, which passes the loop without a digit.
  if (digits == 0) return mci::kBadInteger;
  constexpr qint64 kLargest = 0xFFFFFFFFLL;  // positions are unsigned 32-bit milliseconds
  if (intDigits > 10) return mci::kBadInteger;
  // At most ten whole digits: finite and well inside the range; halves round to even.
  const qint64 value = static_cast<qint64>(std::nearbyint(t.text.toDouble()));
  // Tested after rounding: 4294967295.4 rounds down and is accepted, while 4294967295.5 rounds to
  // 4294967296 and is refused.
  if (value > kLargest) return mci::kBadInteger;
  ms = value;
  return mci::kNoError;
}

bool LookUpVerb(const Token& t, DeviceCommand::Verb& verb) {
  using V = DeviceCommand::Verb;
  static const std::pair<const char*, V> kVerbs[] = {
      {"open", V::Open},     {"close", V::Close},   {"play", V::Play}, {"stop", V::Stop},
      {"seek", V::Seek},     {"delete", V::Delete}, {"save", V::Save}, {"status", V::Status}};
  for (const auto& [name, v] : kVerbs) {
    if (Is(t, name)) {
      verb = v;
      return true;
    }
  }
  return false;
}

class Parser {
 public:
  Parser(const QList<Token>& tokens, DeviceCommand& cmd) : t_(tokens), cmd_(cmd) {}

  int run() {
    if (t_.isEmpty()) return mci::kMissingCommandString;
    if (!LookUpVerb(t_[0], cmd_.verb)) return mci::kUnrecognizedCommand;
    if (t_.size() < 2) return cmd_.verb == DeviceCommand::Verb::Open ? mci::kFilenameRequired : mci::kMissingDeviceName;
    if (cmd_.verb == DeviceCommand::Verb::Open) {
      cmd_.file = t_[1].text;
      if (cmd_.file.isEmpty()) return mci::kFilenameRequired;
    } else {
      cmd_.device = t_[1].text;
      if (cmd_.device.isEmpty()) return mci::kMissingDeviceName;
      const bool all = cmd_.device.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0;
      if (all && cmd_.verb != DeviceCommand::Verb::Close) return mci::kCannotUseAll;
    }
    // Starts after the verb and the name. argument() may advance i_ over a value, so the step here
    // always lands on the next unread token.
    for (i_ = 2; i_ < t_.size(); ++i_) {
      if (const int e = argument(t_[i_])) return e;
    }
    return finish();
  }

 private:
  // One flag or keyword with its value.
  int argument(const Token& tok) {
    using V = DeviceCommand::Verb;
    // The two common flags are tested before the verb's own arguments. An unquoted wait after save
    // is therefore the flag, while "wait" in quotes is taken as the target file.
    if (Is(tok, "wait")) return flag(seenWait_, cmd_.wait);
    if (Is(tok, "notify")) return flag(seenNotify_, cmd_.notify);
    switch (cmd_.verb) {
      case V::Open:
        if (Is(tok, "shareable")) return flag(seenShareable_, cmd_.shareable);
        if (Is(tok, "type")) return typeValue();
        if (Is(tok, "alias")) return aliasValue();
        break;
      case V::Play:
      case V::Delete:
        if (Is(tok, "from")) return number(cmd_.from);
        if (Is(tok, "to")) return number(cmd_.to);
        break;
      case V::Seek:
        if (Is(tok, "to")) return seekValue();
        break;
      case V::Save:
        // The first token that is not a flag is the target, quoted or not; a second one falls
        // through to the errors below.
        if (!seenTarget_) {
          seenTarget_ = true;
          cmd_.file = tok.text;
          return cmd_.file.isEmpty() ? mci::kFilenameRequired : mci::kNoError;
        }
        break;
      case V::Status:
        if (Is(tok, "length")) return item(DeviceCommand::Item::Length);
        if (Is(tok, "position")) return item(DeviceCommand::Item::Position);
        if (Is(tok, "mode")) return item(DeviceCommand::Item::Mode);
        break;
      case V::Close:
      case V::Stop:
        break;
    }
    // A quoted text where a keyword belongs is a stray argument, never a keyword.
    return tok.quoted ? mci::kExtraCharacters : mci::kUnrecognizedKeyword;
  }

  // Checks what can be known only after the last token: open needs an alias, seek a target and
  // status an item. The other verbs are complete with just a name.
  int finish() {
    using V = DeviceCommand::Verb;
    if (cmd_.verb == V::Open && cmd_.device.isEmpty()) return mci::kMissingParameter;
    if (cmd_.verb == V::Seek && !seenTo_) return mci::kMissingParameter;
    if (cmd_.verb == V::Status && !seenItem_) return mci::kMissingParameter;
    return mci::kNoError;
  }

  static int flag(bool& seen, bool& value) {
    if (seen) return mci::kDuplicateFlags;
    seen = value = true;
    return mci::kNoError;
  }

  // Takes the next token as a keyword's value, or gives null if the keyword was last. In "play a
  // from 100 to 200", from is token 2; this moves i_ to 3, and the loop goes on at 4 with to.
  const Token* value() { return i_ + 1 < t_.size() ? &t_[++i_] : nullptr; }

  int number(std::optional<qint64>& target) {
    // The optional serves as its own seen mark, so from or to given twice is caught without
    // another flag.
    if (target) return mci::kDuplicateFlags;
    const Token* v = value();
    if (!v) return mci::kMissingParameter;
    qint64 ms = 0;
    if (const int e = ParseMilliseconds(*v, ms)) return e;
    target = ms;
    return mci::kNoError;
  }

  int seekValue() {
    if (seenTo_) return mci::kDuplicateFlags;
    seenTo_ = true;
    if (i_ + 1 >= t_.size()) return mci::kMissingParameter;
    // Only looks at the next token. i_ moves here for start and end alone, because number() takes
    // the value itself and would otherwise skip one.
    const Token& v = t_[i_ + 1];
    if (Is(v, "start") || Is(v, "end")) {
      ++i_;
      cmd_.seekTarget = Is(v, "start") ? DeviceCommand::SeekTarget::Start : DeviceCommand::SeekTarget::End;
      return mci::kNoError;
    }
    return number(cmd_.to);
  }

  int typeValue() {
    if (seenType_) return mci::kDuplicateFlags;
    seenType_ = true;
    const Token* v = value();
    if (!v) return mci::kMissingStringArgument;
    return Is(*v, "waveaudio") ? mci::kNoError : mci::kInvalidDeviceName;
  }

  int aliasValue() {
    // For open, device stays empty until an alias is stored, so a filled one means the keyword
    // came twice.
    if (!cmd_.device.isEmpty()) return mci::kDuplicateFlags;
    const Token* v = value();
    if (!v) return mci::kMissingStringArgument;
    if (v->quoted || v->text.isEmpty()) return mci::kMissingStringArgument;
    // close takes this word to mean every device, so an alias of that name could not be closed on
    // its own.
    if (v->text.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) return mci::kCannotUseAll;
    cmd_.device = v->text;
    return mci::kNoError;
  }

  int item(DeviceCommand::Item which) {
    if (seenItem_) return mci::kDuplicateFlags;
    seenItem_ = true;
    cmd_.item = which;
    return mci::kNoError;
  }

  const QList<Token>& t_;
  DeviceCommand& cmd_;
  qsizetype i_ = 0;
  bool seenWait_ = false, seenNotify_ = false, seenShareable_ = false, seenType_ = false;
  bool seenTarget_ = false, seenTo_ = false, seenItem_ = false;
};

}  // namespace

int ParseCommandString(const QString& text, DeviceCommand& out) {
  // Cleared first, so after a failure the caller holds a default record and not the previous
  // command or half of this one.
  out = DeviceCommand{};
  QList<Token> tokens;
  if (const int e = Tokenize(text, tokens)) return e;
  DeviceCommand cmd;
  if (const int e = Parser(tokens, cmd).run()) return e;
  out = cmd;
  return mci::kNoError;
}
