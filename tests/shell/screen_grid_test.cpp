#include <gtest/gtest.h>
#include <vterm.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/shell/cp437_image.h"
#include "host/shell/emulator.h"
#include "host/shell/screen_grid.h"
#include "host/shell/shell_renderer.h"
#include "pc/hardware/clock.h"
#include "pc/pc.h"

// The screen grid replaces libvterm's own screen layer: for any output a
// program writes, every cell must read as libvterm's screen reads it.  The
// reference here is libvterm's screen, set up as the emulator once set it up.
namespace {

using shell::Emulator;
using shell::ShellCell;

int32_t colourOf(const VTermColor& c, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  return shell::kRgbColour | (int32_t(c.rgb.red) << 16) | (int32_t(c.rgb.green) << 8) | c.rgb.blue;
}

class ReferenceScreen {
 public:
  ReferenceScreen(int rows, int columns) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_set_damage_merge(screen_, VTERM_DAMAGE_SCROLL);
    vterm_screen_reset(screen_, 1);
  }
  ~ReferenceScreen() { vterm_free(vt_); }
  void write(std::string_view s) {
    vterm_input_write(vt_, s.data(), s.size());
    vterm_screen_flush_damage(screen_);
  }
  void resize(int rows, int columns) {
    vterm_set_size(vt_, rows, columns);
    vterm_screen_flush_damage(screen_);
  }
  ShellCell cell(int row, int column) const {
    VTermScreenCell c{};
    ShellCell out;
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
    out.ch = c.chars[0] == uint32_t(-1) ? 0 : c.chars[0] == 0 ? U' ' : char32_t(c.chars[0]);
    // A right half's marks are what its cell held before: nothing shows them.
    if (out.ch != 0)
      for (int i = 1; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] && c.chars[0]; ++i) out.combining += char32_t(c.chars[i]);
    out.width = c.width;
    out.fg = colourOf(c.fg, true);
    out.bg = colourOf(c.bg, false);
    out.bold = c.attrs.bold;
    out.underline = c.attrs.underline != 0;
    out.italic = c.attrs.italic;
    out.reverse = c.attrs.reverse;
    out.blink = c.attrs.blink;
    return out;
  }
  VTermPos cursor() const {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
    return p;
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
};

std::string describe(const ShellCell& c) {
  return "U+" + std::to_string(uint32_t(c.ch)) + " w" + std::to_string(c.width) + " fg" + std::to_string(c.fg) +
         " bg" + std::to_string(c.bg) + (c.bold ? " bold" : "") + (c.reverse ? " rev" : "") +
         " +" + std::to_string(c.combining.size());
}

// Every cell and the cursor the same, or the first difference.
::testing::AssertionResult sameScreens(const Emulator& e, const ReferenceScreen& r) {
  for (int row = 0; row < e.rows(); ++row)
    for (int col = 0; col < e.columns(); ++col) {
      ShellCell a = e.cell(row, col), b = r.cell(row, col);
      if (!(a == b))
        return ::testing::AssertionFailure() << "row " << row << " column " << col << ": grid " << describe(a)
                                             << ", libvterm " << describe(b);
    }
  VTermPos p = r.cursor();
  if (p.row != e.cursorRow() || p.col != e.cursorColumn())
    return ::testing::AssertionFailure() << "cursor " << e.cursorRow() << "," << e.cursorColumn() << " against "
                                         << p.row << "," << p.col;
  return ::testing::AssertionSuccess();
}

TEST(ScreenGrid, ReadsAsLibvtermsScreenForWhatProgramsWrite) {
  struct Case {
    const char* name;
    std::string output;
  };
  std::string lines;
  for (int i = 0; i < 60; ++i) lines += "line " + std::to_string(i) + "\x1b[4" + std::to_string(i % 8) + "m x\r\n";
  const Case cases[] = {
      {"scroll off the top in colour", lines},
      {"scroll region up and down", "\x1b[5;15r\x1b[15;1H" + lines + "\x1b[5;1H\x1bM\x1bM\x1b[3Tabc\x1b[2S\x1b[r"},
      {"insert and delete lines", "a\r\nb\r\nc\r\nd\r\n\x1b[2;1H\x1b[3L\x1b[44mX\x1b[2M\x1b[1;1H\x1b[5M"},
      {"insert and delete characters", "abcdefghij\x1b[1;3H\x1b[4@\x1b[2P\x1b[41m\x1b[3X"},
      {"erase with the pen's colours", "\x1b[1;7;32;45mtext\x1b[2J\x1b[5;5H\x1b[1K\x1b[0m\x1b[10;1Hz\x1b[K"},
      {"alternate screen and back", "main\r\n\x1b[?1049h\x1b[31malt\x1b[2;1H\r\n\x1b[?1049lback"},
      {"wide glyphs and combining marks", "\xe4\xb8\x80\xe4\xb8\x81 e\xcc\x81 \xf0\x9f\x98\x80|\x1b[1;2Hx"},
      {"wrap at the last column", std::string(200, 'w') + "\x1b[25;80Hq\r\n"},
      {"screen reverse", "\x1b[?5hreverse \x1b[7mboth"},
      {"left and right margins", "\x1b[?69h\x1b[10;40s\x1b[5;20r\x1b[20;10H" + lines},
      {"double-width line", "\x1b#6wide\r\n\x1b#3top"},
      {"selective erase keeps protected cells", "\x1b[1\"qkeep\x1b[0\"q drop\x1b[?2K\x1b[?2J"},
      {"reset", lines + "\x1b" "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Emulator e(25, 80);
    ReferenceScreen r(25, 80);
    e.write(c.output);
    r.write(c.output);
    EXPECT_TRUE(sameScreens(e, r));
  }
}

TEST(ScreenGrid, FollowsResizesAsLibvtermsScreen) {
  const std::pair<int, int> sizes[] = {{10, 80}, {50, 160}, {24, 40}, {25, 80}};
  for (bool alt : {false, true}) {
    SCOPED_TRACE(alt ? "alternate screen" : "main screen");
    Emulator e(25, 80);
    ReferenceScreen r(25, 80);
    std::string out = alt ? "\x1b[?1049h" : "";
    for (int i = 0; i < 20; ++i) out += "row " + std::to_string(i) + "\r\n";
    e.write(out);
    r.write(out);
    for (auto [rows, cols] : sizes) {
      e.resize(rows, cols);
      r.resize(rows, cols);
      EXPECT_TRUE(sameScreens(e, r)) << rows << "x" << cols;
      e.write("after\r\n\x1b[Kmore");
      r.write("after\r\n\x1b[Kmore");
      EXPECT_TRUE(sameScreens(e, r)) << rows << "x" << cols << " written";
    }
  }
}

// The sequences full-screen programs use.
const std::vector<std::string> kPieces = {
      "\r\n", "\n", "\r", "\t", "\b", "x", "word ", "\xc3\xa9", "\xe4\xb8\x80", "e\xcc\x81", "\x1b[K", "\x1b[1K",
      "\x1b[2K", "\x1b[J", "\x1b[1J", "\x1b[2J", "\x1b[H", "\x1b[12;40H", "\x1b[25;80H", "\x1b[3A", "\x1b[5B",
      "\x1b[7C", "\x1b[2D", "\x1b[3L", "\x1b[2M", "\x1b[4@", "\x1b[3P", "\x1b[5X", "\x1b[2S", "\x1b[3T", "\x1bM",
      "\x1b" "D", "\x1b" "E", "\x1b[3;20r", "\x1b[r", "\x1b[1;31m", "\x1b[7m", "\x1b[0m", "\x1b[44m", "\x1b[38;5;99m",
      "\x1b[48;2;1;2;3m", "\x1b[?1049h", "\x1b[?1049l", "\x1b[?47h", "\x1b[?47l", "\x1b[?7l", "\x1b[?7h", "\x1b[?6h",
      "\x1b[?6l", "\x1b[4h", "\x1b[4l", "\x1b" "7", "\x1b" "8", "\x1b[?69h\x1b[5;60s", "\x1b[?69l", "\x1b[?5h",
      "\x1b[?5l", "\x1b#6", "\x1b#5", "\x1b[1\"q", "\x1b[0\"q", "\x1b[?1K",
};

// Random runs of those sequences, cut at random places, so that states
// meet that no list of cases names.
TEST(ScreenGrid, ReadsAsLibvtermsScreenForRandomOutput) {
  const std::vector<std::string>& pieces = kPieces;
  std::mt19937 random(20270102);
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Emulator e(25, 80);
    ReferenceScreen r(25, 80);
    std::string out;
    for (int i = 0; i < 3000; ++i) out += pieces[random() % pieces.size()];
    // Written in pieces of random length, cutting sequences apart.
    for (size_t at = 0; at < out.size();) {
      size_t n = std::min(out.size() - at, size_t(1 + random() % 200));
      e.write(std::string_view(out).substr(at, n));
      r.write(std::string_view(out).substr(at, n));
      at += n;
    }
    ASSERT_TRUE(sameScreens(e, r));
  }
}

// A frame looks only at the rows that changed since the one before, and so
// does the kept screen image: after any output, frame after frame (with
// the lines scrolled off, around the program's window), both are byte for
// byte what looking at every row gives.  The renderer that
// looks at every row is shown two screens of the same content in turn, so
// that it never knows which rows changed.
TEST(ScreenGrid, FramesOfTheChangedRowsOnlyAreThoseOfEveryRow) {
  machine::FakeClock clock({2026, 1, 1});
  machine::Pc kept(clock), fresh(clock);
  std::mt19937 random(20270103);
  for (int run = 0; run < 8; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Emulator shellScreen(25, 80), twin(25, 80);
    shell::ShellRenderer changedRows, everyRow;
    shell::ScreenImage image;
    for (int frame = 0; frame < 120; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      std::string out;
      for (int n = int(random() % 4); n >= 0; --n) out += kPieces[random() % kPieces.size()];
      shellScreen.write(out);
      twin.write(out);
      if (random() % 40 == 0) {
        const int rows = 20 + int(random() % 10), columns = 70 + int(random() % 20);
        shellScreen.resize(rows, columns);
        twin.resize(rows, columns);
      }
      // Now and then the lines scrolled off go first, or the program's
      // window covers the top left.
      shell::ShellFrame shown{shellScreen.rows(), shellScreen.columns(), false, 0, 0};
      if (random() % 5 == 0) shown.writeHistory = true;
      if (random() % 7 == 0) shown.windowRows = 10, shown.windowColumns = 40;
      const std::string got = changedRows.render(shellScreen, shown);
      ASSERT_EQ(got, everyRow.render(frame % 2 ? twin : shellScreen, shown));
      shellScreen.forgetScrolledOff();
      twin.forgetScrolledOff();
      image.write(shellScreen, kept.machine);
      shell::writeScreenImage(shellScreen, fresh.machine);
      ASSERT_EQ(0, std::memcmp(kept.machine.memory().at(0xB800, 0), fresh.machine.memory().at(0xB800, 0), 4000));
    }
  }
}

TEST(ScreenGrid, HandsOnTheRowsThatScrollOffTheMainScreenOnly) {
  VTerm* vt = vterm_new(3, 10);
  vterm_set_utf8(vt, 1);
  VTermStateCallbacks none{};
  shell::ScreenGrid grid(vterm_obtain_state(vt), 3, 10, &none, nullptr);
  grid.attach();
  vterm_state_reset(vterm_obtain_state(vt), 1);
  grid.keepScrolledOff(10);
  auto gone = [&] {
    std::vector<std::string> texts;
    for (int line = 0; line < grid.scrolledOffRows(); ++line) {
      const shell::ScreenGrid::Cell* row = grid.scrolledOffRow(line);
      std::string text;
      for (int c = 0; c < grid.columns() && row[c].chars[0]; ++c) text += char(row[c].chars[0]);
      texts.push_back(text);
    }
    return texts;
  };
  auto write = [&](std::string_view s) { vterm_input_write(vt, s.data(), s.size()); };
  write("one\r\ntwo\r\nthree\r\nfour\r\nfive");
  EXPECT_EQ(gone(), (std::vector<std::string>{"one", "two"}));
  write("\x1b[?1049hA\r\nB\r\nC\r\nD\x1b[?1049l");  // a full-screen program's own scrolling
  write("\x1b[2;3r\x1b[3;1H\r\nsix");               // a region below the top
  EXPECT_EQ(gone(), (std::vector<std::string>{"one", "two"}));
  vterm_free(vt);
}

}  // namespace
