#include "host/shell/emulator.h"

#include <vterm.h>

#include <string.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "charset/pc_glyphs.h"
#include "charset/utf8.h"
#include "host/shell/screen_grid.h"
#include "pc/abi/key_stroke.h"

namespace shell {

namespace scan = machine::scan;

struct EmulatorCallbacks {
  static int moveCursor(VTermPos pos, VTermPos, int, void* user) {
    auto* e = static_cast<Emulator*>(user);
    e->cursorRow_ = pos.row;
    e->cursorColumn_ = pos.col;
    e->changed_ = true;
    return 1;
  }
  static int setTermProp(VTermProp prop, VTermValue* val, void* user) {
    auto* e = static_cast<Emulator*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) {
      e->cursorVisible_ = val->boolean != 0;
      e->changed_ = true;
    }
    return 1;
  }
  static int bell(void* user) {
    static_cast<Emulator*>(user)->bell_ = true;
    return 1;
  }
  static void output(const char* bytes, size_t len, void* user) {
    static_cast<Emulator*>(user)->output_.append(bytes, len);
  }
};

namespace {

// What the screen grid hands on: the cursor, the terminal's properties
// and the bell.
const VTermStateCallbacks kForwarded = [] {
  VTermStateCallbacks c{};
  c.movecursor = &EmulatorCallbacks::moveCursor;
  c.settermprop = &EmulatorCallbacks::setTermProp;
  c.bell = &EmulatorCallbacks::bell;
  return c;
}();

int32_t colourOf(const VTermColor& c, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  return kRgbColour | (int32_t(c.rgb.red) << 16) | (int32_t(c.rgb.green) << 8) | c.rgb.blue;
}

VTermModifier modifiersOf(uint8_t mods) {
  int m = VTERM_MOD_NONE;
  if (mods & (machine::mod::kShift | machine::mod::kRightShift)) m |= VTERM_MOD_SHIFT;
  if (mods & machine::mod::kCtrl) m |= VTERM_MOD_CTRL;
  if (mods & machine::mod::kAlt) m |= VTERM_MOD_ALT;
  return VTermModifier(m);
}

// Extended keys (character 0) by scan code: the key and the modifiers the
// BIOS folded into the code.
struct ExtendedKey {
  uint8_t scan;
  int key;  // VTermKey, or a letter for Alt-letters
  uint8_t mods;
};

constexpr uint8_t kShift = machine::mod::kShift, kCtrl = machine::mod::kCtrl, kAlt = machine::mod::kAlt;
constexpr int kF = VTERM_KEY_FUNCTION_0;

constexpr ExtendedKey kExtendedKeys[] = {
    {0x0F, VTERM_KEY_TAB, kShift},
    {0x47, VTERM_KEY_HOME, 0},       {0x48, VTERM_KEY_UP, 0},         {0x49, VTERM_KEY_PAGEUP, 0},
    {0x4B, VTERM_KEY_LEFT, 0},       {0x4D, VTERM_KEY_RIGHT, 0},      {0x4F, VTERM_KEY_END, 0},
    {0x50, VTERM_KEY_DOWN, 0},       {0x51, VTERM_KEY_PAGEDOWN, 0},   {0x52, VTERM_KEY_INS, 0},
    {0x53, VTERM_KEY_DEL, 0},        {0x73, VTERM_KEY_LEFT, kCtrl},   {0x74, VTERM_KEY_RIGHT, kCtrl},
    {0x75, VTERM_KEY_END, kCtrl},    {0x76, VTERM_KEY_PAGEDOWN, kCtrl}, {0x77, VTERM_KEY_HOME, kCtrl},
    {0x84, VTERM_KEY_PAGEUP, kCtrl}, {0x8D, VTERM_KEY_UP, kCtrl},     {0x91, VTERM_KEY_DOWN, kCtrl},
    {0x92, VTERM_KEY_INS, kCtrl},    {0x93, VTERM_KEY_DEL, kCtrl},    {0x97, VTERM_KEY_HOME, kAlt},
    {0x98, VTERM_KEY_UP, kAlt},      {0x99, VTERM_KEY_PAGEUP, kAlt},  {0x9B, VTERM_KEY_LEFT, kAlt},
    {0x9D, VTERM_KEY_RIGHT, kAlt},   {0x9F, VTERM_KEY_END, kAlt},     {0xA0, VTERM_KEY_DOWN, kAlt},
    {0xA1, VTERM_KEY_PAGEDOWN, kAlt}, {0xA2, VTERM_KEY_INS, kAlt},    {0xA3, VTERM_KEY_DEL, kAlt},
    {0x85, kF + 11, 0},              {0x86, kF + 12, 0},              {0x87, kF + 11, kShift},
    {0x88, kF + 12, kShift},         {0x89, kF + 11, kCtrl},          {0x8A, kF + 12, kCtrl},
    {0x8B, kF + 11, kAlt},           {0x8C, kF + 12, kAlt},
};

// The letters and digits of the keyboard's rows, by scan code, for the
// Alt combinations (the BIOS gives them as character 0).
constexpr char kRowLetters[] = "\0\0" "1234567890-=\0\0" "qwertyuiop[]\0\0" "asdfghjkl;'`\0\\" "zxcvbnm,./";

// The keypad's Enter and / come with this instead of a scan code.
constexpr uint8_t kGreyKeypad = 0xE0;

bool keypadScan(uint8_t s) { return (s >= scan::kHome && s <= scan::kDelete) || s == scan::kKeypadStar; }

int keypadKeyFor(uint8_t character) {
  if (character >= '0' && character <= '9') return VTERM_KEY_KP_0 + (character - '0');
  switch (character) {
    case '.': return VTERM_KEY_KP_PERIOD;
    case '+': return VTERM_KEY_KP_PLUS;
    case '-': return VTERM_KEY_KP_MINUS;
    case '*': return VTERM_KEY_KP_MULT;
    default: return VTERM_KEY_NONE;
  }
}

// Where the last `lines` line ends of bytes begin (0 when it has fewer).
size_t startOfLastLines(std::string_view bytes, int lines) {
  size_t end = bytes.size();
  for (int n = 0; n < lines; ++n) {
    const void* at = end == 0 ? nullptr : memrchr(bytes.data(), '\n', end);
    if (!at) return 0;
    end = size_t(static_cast<const char*>(at) - bytes.data());
  }
  return end;
}

// The character part of a cell: its code point, marks and width.  The
// cell right of a wide glyph holds no character of its own.
void setTextOf(const ScreenGrid::Cell* row, int column, int columns, ShellCell& out) {
  const ScreenGrid::Cell& c = row[column];
  bool rightHalf = c.chars[0] == ScreenGrid::kRightHalf;
  out.ch = rightHalf ? 0 : c.chars[0] == 0 ? U' ' : char32_t(c.chars[0]);
  out.combining.clear();
  if (!rightHalf && c.chars[0])
    for (int i = 1; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i]; ++i) out.combining += char32_t(c.chars[i]);
  out.width = column < columns - 1 && row[column + 1].chars[0] == ScreenGrid::kRightHalf ? 2 : 1;
}

// A cell of a row of the grid as the shell's screen shows it.
ShellCell shellCellOf(const ScreenGrid::Cell* row, int column, int columns, bool globalReverse) {
  ShellCell out;
  const ScreenGrid::Pen& pen = row[column].pen;
  setTextOf(row, column, columns, out);
  out.fg = colourOf(pen.fg, true);
  out.bg = colourOf(pen.bg, false);
  out.bold = pen.bold;
  out.underline = int(pen.underline);
  out.italic = pen.italic;
  out.reverse = bool(pen.reverse) != globalReverse;
  out.blink = pen.blink;
  out.strike = pen.strike;
  return out;
}

// A row's cells as the shell's screen shows them.  Neighbours mostly
// share a pen: its colours and attributes are then taken from the cell
// before instead of converted again.
void shellCellsOf(const ScreenGrid::Cell* row, int count, int columns, bool globalReverse, ShellCell* out) {
  for (int c = 0; c < count; ++c) {
    if (c == 0 || std::memcmp(&row[c].pen, &row[c - 1].pen, sizeof(ScreenGrid::Pen)) != 0) {
      out[c] = shellCellOf(row, c, columns, globalReverse);
      continue;
    }
    out[c] = out[c - 1];
    setTextOf(row, c, columns, out[c]);
  }
}

}  // namespace

Emulator::Emulator(int rows, int columns) : rows_(rows), columns_(columns) {
  vt_ = vterm_new(rows, columns);
  if (!vt_) throw std::runtime_error("the terminal emulator could not start");
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &EmulatorCallbacks::output, this);
  VTermState* state = vterm_obtain_state(vt_);
  grid_ = std::make_unique<ScreenGrid>(state, rows, columns, &kForwarded, this);
  grid_->attach();
  grid_->keepScrolledOff(kKeptLines);
  vterm_state_reset(state, 1);
}

Emulator::~Emulator() { vterm_free(vt_); }

void Emulator::write(std::string_view shellOutput) {
  if (shellOutput.empty()) return;
  // Of a long burst only the last kKeptLines lines are kept: those before
  // go by without being copied.
  size_t kept = startOfLastLines(shellOutput, kKeptLines + rows_);
  if (kept > 0) {
    grid_->keepScrolledOff(0);
    vterm_input_write(vt_, shellOutput.data(), kept);
    grid_->keepScrolledOff(kKeptLines);
  }
  vterm_input_write(vt_, shellOutput.data() + kept, shellOutput.size() - kept);
}

void Emulator::resize(int rows, int columns) {
  if (rows == rows_ && columns == columns_) return;
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, columns);
  grid_->forgetScrolledOff();
  changed_ = true;
}

ShellCell Emulator::cell(int row, int column) const {
  if (row < 0 || row >= grid_->rows() || column < 0 || column >= grid_->columns()) return ShellCell{};
  return shellCellOf(&grid_->at(row, 0), column, grid_->columns(), grid_->globalReverse());
}

ScreenVersion Emulator::version() const { return {grid_->identity(), grid_->changeCount()}; }

bool Emulator::rowChangedSince(int row, const ScreenVersion& since) const {
  return since.screen != grid_->identity() || row < 0 || row >= grid_->rows() || grid_->rowStamp(row) > since.changes;
}

void Emulator::rowCells(int row, ShellCell* out) const {
  shellCellsOf(&grid_->at(row, 0), grid_->columns(), grid_->columns(), grid_->globalReverse(), out);
}

bool Emulator::altScreen() const { return grid_->onAltScreen(); }
int Emulator::scrolledOffLines() const { return grid_->scrolledOffRows(); }
int Emulator::scrolledOffColumns() const { return grid_->columns(); }

ShellCell Emulator::scrolledOffCell(int line, int column) const {
  return shellCellOf(grid_->scrolledOffRow(line), column, grid_->columns(), grid_->globalReverse());
}

void Emulator::scrolledOffLine(int line, int columns, std::vector<ShellCell>& out) const {
  out.resize(size_t(columns));
  shellCellsOf(grid_->scrolledOffRow(line), columns, grid_->columns(), grid_->globalReverse(), out.data());
}

void Emulator::forgetScrolledOff() { grid_->forgetScrolledOff(); }

std::string Emulator::rowText(int row) const {
  std::string out;
  for (int c = 0; c < columns_; ++c) {
    ShellCell cell = this->cell(row, c);
    if (cell.ch == 0) continue;
    charset::appendUtf8(out, cell.ch);
    for (char32_t m : cell.combining) charset::appendUtf8(out, m);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

bool Emulator::takeBell() {
  bool b = bell_;
  bell_ = false;
  return b;
}

bool Emulator::takeChanged() {
  bool c = changed_ || grid_->takeChanged();
  changed_ = false;
  return c;
}

void Emulator::key(uint8_t character, uint8_t scanCode, bool fromKeypad) {
  if (character == 0 || character == 0xE0) {
    for (const ExtendedKey& e : kExtendedKeys)
      if (e.scan == scanCode) return vterm_keyboard_key(vt_, VTermKey(e.key), modifiersOf(e.mods));
    if (scanCode >= 0x3B && scanCode <= 0x44) return vterm_keyboard_key(vt_, VTermKey(kF + 1 + scanCode - 0x3B), VTERM_MOD_NONE);
    if (scanCode >= 0x54 && scanCode <= 0x5D) return vterm_keyboard_key(vt_, VTermKey(kF + 1 + scanCode - 0x54), VTERM_MOD_SHIFT);
    if (scanCode >= 0x5E && scanCode <= 0x67) return vterm_keyboard_key(vt_, VTermKey(kF + 1 + scanCode - 0x5E), VTERM_MOD_CTRL);
    if (scanCode >= 0x68 && scanCode <= 0x71) return vterm_keyboard_key(vt_, VTermKey(kF + 1 + scanCode - 0x68), VTERM_MOD_ALT);
    if (scanCode >= 0x78 && scanCode <= 0x83)  // Alt with the digit row
      return vterm_keyboard_unichar(vt_, uint32_t(kRowLetters[scanCode - 0x76]), VTERM_MOD_ALT);
    if (scanCode < sizeof kRowLetters && kRowLetters[scanCode])
      return vterm_keyboard_unichar(vt_, uint32_t(kRowLetters[scanCode]), VTERM_MOD_ALT);
    return;  // a key the shell has no sequence for
  }
  if (fromKeypad && keypadScan(scanCode)) {
    if (int k = keypadKeyFor(character)) return vterm_keyboard_key(vt_, VTermKey(k), VTERM_MOD_NONE);
  }
  if (fromKeypad && scanCode == kGreyKeypad) {
    if (character == 0x0D) return vterm_keyboard_key(vt_, VTERM_KEY_KP_ENTER, VTERM_MOD_NONE);
    if (character == '/') return vterm_keyboard_key(vt_, VTERM_KEY_KP_DIVIDE, VTERM_MOD_NONE);
  }
  switch (character) {
    case 0x0D:
      if (scanCode == scan::kEnter || scanCode == 0) return vterm_keyboard_key(vt_, VTERM_KEY_ENTER, VTERM_MOD_NONE);
      break;
    case 0x08:
      if (scanCode == scan::kBackspace) return vterm_keyboard_key(vt_, VTERM_KEY_BACKSPACE, VTERM_MOD_NONE);
      break;
    case 0x09:
      if (scanCode == scan::kTab || scanCode == 0) return vterm_keyboard_key(vt_, VTERM_KEY_TAB, VTERM_MOD_NONE);
      break;
    case 0x1B:
      if (scanCode == scan::kEscape) return vterm_keyboard_key(vt_, VTERM_KEY_ESCAPE, VTERM_MOD_NONE);
      break;
  }
  // Control characters go as they are (Ctrl-C is 03h); the rest as the
  // character code page 437 shows.
  if (character < 0x20 || character == 0x7F) {
    output_.push_back(char(character));
    return;
  }
  vterm_keyboard_unichar(vt_, uint32_t(charset::glyphOf(character)), VTERM_MOD_NONE);
}

std::string Emulator::takeOutput() {
  std::string out;
  out.swap(output_);
  return out;
}

}  // namespace shell
