#include "tools/config/option_reading.h"

#include "tools/config/command_line.h"
#include "tools/config/option_messages.h"
#include "core/numeric_value.h"

namespace config {

namespace {

// Options are found by their first occurrence anywhere in the line; the
// positions below count from 1, as the rules do.
struct Line {
  std::string_view text;
  size_t find(std::string_view what, size_t from = 1) const { return findFrom(text, what, from); }
  bool has(std::string_view what) const { return find(what) != 0; }
  // The number read from position `from` on (to `to` when given).
  int16_t number(size_t from, size_t to = std::string_view::npos) const {
    if (to == std::string_view::npos) to = text.size();
    return core::numericInteger(textBetween(text, from, to));
  }
  // A directory value of /S= or /D=: from `from` up to the next blank.
  // A value that starts with the blank is empty.
  std::string upToBlank(size_t from) const {
    size_t blank = find(" ", from);
    return textBetween(text, from, blank == 0 ? text.size() : blank - 1);
  }
};

void readColours(const Line& l, OptionValues& v) {
  struct Colour {
    const char* option;
    int16_t OptionValues::*value;
  };
  for (const Colour& c : {Colour{"/FG", &OptionValues::foreColor}, Colour{"/BG", &OptionValues::backColor},
                          Colour{"/HL", &OptionValues::highColor}})
    if (size_t p = l.find(c.option)) v.*c.value = l.number(p + 3, p + 4);
}

void readHotKey(const Line& l, OptionReading& r) {
  size_t p = l.find("/H=");
  if (!p) return;
  int16_t mask = l.number(p + 3);
  if (mask > kHighestShiftMask) {
    r.failure = OptionFailure::ShiftMaskTooHigh;
    r.failureText = shiftKeyMessage(mask);
    return;
  }
  // Without a comma the scan code is read from the start of the line,
  // which gives 0 when the line starts with an option.
  size_t comma = l.find(",", p + 4);
  r.values.hotKeyMask = mask;
  r.values.hotKeyScan = l.number(comma + 1);
}

void readReminder(const Line& l, OptionValues& v) {
  size_t p = l.find("/R");
  if (!p) return;
  size_t end = l.find("/SORT", p + 7);
  if (end)
    v.reminderSort = true;
  else
    end = l.find(" ", p + 7);
  if (end == 0 || end < p) end = l.text.size() + 1;
  v.reminderFile = textBetween(l.text, p + 6, end - 1);
  v.reminderDays = l.number(p + 2, p + 4);
}

void readMargins(const Line& l, OptionReading& r) {
  size_t p = l.find("/MAR");
  if (!p) return;
  size_t s = p + 5;
  size_t comma = l.find(",", s);
  int16_t left, right;
  if (comma) {
    left = l.number(s, comma + 1);
    right = l.number(comma + 1, comma + 3);
  } else {
    // No comma: no right margin, so the pair is refused below.
    left = l.number(s);
    right = 0;
  }
  // The lines are 80 columns wide; a wider right margin would put the
  // cursor past their end.
  int16_t usedRight = right > kWidestRightMargin ? kWidestRightMargin : right;
  if (left < 1 || usedRight < left) {
    r.margins = {true, left, right};
    return;
  }
  r.values.leftMargin = left;
  r.values.rightMargin = usedRight;
}

// A path value with a "/" in it would also be read as options (/D=/ROOT
// holds /R): it is refused, not acted on.
bool refuseSlash(OptionReading& r, std::string_view option, std::string_view value) {
  if (value.find('/') == std::string_view::npos) return false;
  r.failure = OptionFailure::NotADosPath;
  r.failureText = notADosPathMessage(option, value);
  return true;
}

}  // namespace

OptionReading parseOptions(std::string_view commandTail) {
  OptionReading r;
  std::string_view tail = commandTail.substr(0, commandTail.find('\r'));
  if (tail.size() > kLongestCommandTail) {
    r.failure = OptionFailure::CommandLineTooLong;
    r.failureText = commandLineTooLongMessage(tail.size());
    return r;
  }
  r.commandLine = buildCommandLine(tail);
  const Line l{r.commandLine};
  OptionValues& v = r.values;

  std::string swapDirectory, dataDir;
  size_t swap = l.find("/S=");
  if (swap) swapDirectory = l.upToBlank(swap + 3);
  size_t data = l.find("/D=");
  if (data) dataDir = l.upToBlank(data + 3);
  readReminder(l, v);
  if (refuseSlash(r, "/S=", swapDirectory) || refuseSlash(r, "/D=", dataDir) ||
      refuseSlash(r, "/R", v.reminderFile.view())) {
    v = OptionValues{};
    return r;
  }

  v.residentMode = l.has("/M ") || l.has("/E ") || swap;
  v.diskSwap = swap != 0;
  v.swapDirectory = swapDirectory;
  readColours(l, v);
  v.quiet = l.has("/Q ");
  if (!dataDir.empty() && dataDir.back() != '\\') dataDir += '\\';
  v.dataDir = dataDir;
  readHotKey(l, r);
  if (r.failure != OptionFailure::None) return r;
  v.screenCopyOption = l.has("/SNOW") ? 0 : 100;
  readMargins(l, r);
  return r;
}

}  // namespace config
