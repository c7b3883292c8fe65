/*
 * Follows the modes a program sets through its output, and turns the difference between two sets
 * of modes into escape sequences. Output written to the watcher runs through libvterm's parser,
 * whose callbacks pick out the sequences that matter and update the watcher's mode record; the
 * rest is read past without effect. The comparison is separate and keeps no state, so its caller
 * must remember what the terminal has and pass that as the starting point.
 */
#include "host/shell/shell_modes.h"

#include <vterm.h>

#include <cstring>
#include <stdexcept>

#include "host/terminal/osc_text.h"

namespace shell {

namespace {

using host::terminal::oscText;

constexpr int kCursorKeys = 1, kCursorBlink = 12, kKeypad = 66;
constexpr int kX10Mouse = 9, kNormalMouse = 1000, kHighlightMouse = 1001, kButtonMouse = 1002, kAnyMouse = 1003;
constexpr int kFocus = 1004, kUtf8Mouse = 1005, kSgrMouse = 1006, kUrxvtMouse = 1015, kPaste = 2004;
constexpr size_t kLongestTitle = 256;

std::string decset(int mode, bool on) { return "\x1b[?" + std::to_string(mode) + (on ? "h" : "l"); }

// A title as it may reach the terminal: nothing in it ends the sequence.
std::string cleanTitle(std::string_view t) { return oscText(t).substr(0, kLongestTitle); }

void setMode(ShellModes& m, int mode, bool on) {
  switch (mode) {
    case kCursorKeys: m.keys.applicationCursor = on; break;
    case kKeypad: m.keys.applicationKeypad = on; break;
    case kCursorBlink: m.cursorBlink = on; break;
    // One field holds the tracking mode by its number, so setting 1002 after 1000 replaces it, and
    // resetting any of these five stores 0.
    case kX10Mouse:
    case kNormalMouse:
    case kHighlightMouse:
    case kButtonMouse:
    case kAnyMouse: m.mouseTracking = on ? mode : 0; break;
    case kFocus: m.focusEvents = on; break;
    case kUtf8Mouse: m.mouseUtf8 = on; break;
    case kSgrMouse: m.mouseSgr = on; break;
    case kUrxvtMouse: m.mouseUrxvt = on; break;
    case kPaste: m.bracketedPaste = on; break;
    default: break;
  }
}

}  // namespace

std::string modeChanges(const ShellModes& from, const ShellModes& to) {
  std::string out;
  if (from.keys.applicationCursor != to.keys.applicationCursor) out += decset(kCursorKeys, to.keys.applicationCursor);
  if (from.keys.applicationKeypad != to.keys.applicationKeypad) out += to.keys.applicationKeypad ? "\x1b=" : "\x1b>";
  // Going from 1000 to 1002 sends just the setting of 1002. Going to 0 has to reset the mode being
  // left, since 0 stands for no tracking and is not a mode to send.
  if (from.mouseTracking != to.mouseTracking)
    out += to.mouseTracking ? decset(to.mouseTracking, true) : decset(from.mouseTracking, false);
  if (from.mouseUtf8 != to.mouseUtf8) out += decset(kUtf8Mouse, to.mouseUtf8);
  if (from.mouseSgr != to.mouseSgr) out += decset(kSgrMouse, to.mouseSgr);
  if (from.mouseUrxvt != to.mouseUrxvt) out += decset(kUrxvtMouse, to.mouseUrxvt);
  if (from.focusEvents != to.focusEvents) out += decset(kFocus, to.focusEvents);
  if (from.bracketedPaste != to.bracketedPaste) out += decset(kPaste, to.bracketedPaste);
  // A blink never set is the terminal's; one that was set goes back off.
  if (from.cursorBlink != to.cursorBlink) out += decset(kCursorBlink, to.cursorBlink.value_or(false));
  if (from.cursorStyle != to.cursorStyle) out += "\x1b[" + std::to_string(to.cursorStyle) + " q";
  // An absent title sends nothing, so the title the terminal last got stays.
  if (from.title != to.title && to.title) out += "\x1b]2;" + *to.title + "\a";
  return out;
}

struct ModeWatcherCallbacks {
  static ModeWatcher& of(void* user) { return *static_cast<ModeWatcher*>(user); }
  // The parser offers the rest of its input as text: the text is what comes
  // before the next control character.
  static int text(const char* bytes, size_t len, void*) {
    // The cast below keeps UTF-8 bytes in the text: where char is signed they would be negative
    // and count as control characters. For "ab" and a newline the result is 2.
    size_t n = 0;
    while (n < len && static_cast<unsigned char>(bytes[n]) >= 0x20 && bytes[n] != 0x7F) ++n;
    return int(n);
  }
  static int control(unsigned char, void*) { return 1; }
  static int escape(const char* bytes, size_t len, void* user) {
    ShellModes& m = of(user).modes_;
    if (len == 1 && bytes[0] == '=') m.keys.applicationKeypad = true;
    if (len == 1 && bytes[0] == '>') m.keys.applicationKeypad = false;
    if (len == 1 && bytes[0] == 'c') {
      std::optional<std::string> title = m.title;  // a reset keeps the window's title
      m = ShellModes{};
      m.title = title;
    }
    return 1;
  }
  static int csi(const char* leader, const long args[], int argcount, const char* intermed, char command,
                 void* user) {
    ShellModes& m = of(user).modes_;
    if (leader && std::strcmp(leader, "?") == 0 && !intermed && (command == 'h' || command == 'l')) {
      // One sequence may carry several modes: ESC [ ? 1000 ; 1006 h sets the tracking and then the
      // SGR form, and an empty argument is skipped.
      for (int i = 0; i < argcount; ++i)
        if (!CSI_ARG_IS_MISSING(args[i])) setMode(m, int(CSI_ARG(args[i])), command == 'h');
    } else if (!leader && intermed && std::strcmp(intermed, " ") == 0 && command == 'q') {
      m.cursorStyle = argcount > 0 ? int(CSI_ARG_OR(args[0], 0)) : 0;
    } else if (!leader && intermed && std::strcmp(intermed, "!") == 0 && command == 'p') {
      // A soft reset: the keys and the cursor as they start.
      m.keys = {};
      m.cursorStyle = 0;
    }
    return 1;
  }
  static int osc(const char* command, size_t len, void* user) {
    std::string_view s(command, len);
    // Commands 0 and 2 both set the window's title: "2;make" stores "make", while other commands
    // leave it alone.
    if (s.substr(0, 2) == "0;" || s.substr(0, 2) == "2;") of(user).modes_.title = cleanTitle(s.substr(2));
    return 1;
  }
  static int dcs(const char*, size_t, void*) { return 1; }
};

namespace {

const VTermParserCallbacks kWatcherCallbacks = {
    &ModeWatcherCallbacks::text, &ModeWatcherCallbacks::control, &ModeWatcherCallbacks::escape,
    &ModeWatcherCallbacks::csi,  &ModeWatcherCallbacks::osc,     &ModeWatcherCallbacks::dcs,
    nullptr,
};

}  // namespace

ModeWatcher::ModeWatcher() {
  vt_ = vterm_new(1, 1);
  if (!vt_) throw std::runtime_error("the terminal emulator could not start");
  vterm_set_utf8(vt_, 1);
  // The library hands this pointer back in every later callback, so the watcher must stay at its
  // address for as long as it is fed.
  vterm_parser_set_callbacks(vt_, &kWatcherCallbacks, this);
}

ModeWatcher::~ModeWatcher() { vterm_free(vt_); }

// The parser keeps its state between calls, so a sequence cut in two by separate reads is still
// recognised.
void ModeWatcher::write(std::string_view shellOutput) {
  if (!shellOutput.empty()) vterm_input_write(vt_, shellOutput.data(), shellOutput.size());
}

}  // namespace shell
