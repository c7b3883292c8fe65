#include "editor/search_replace.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/fixed_string.h"
#include "core/program.h"
#include "editor/commit.h"
#include "editor/redraw.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"

namespace editor {

namespace {

constexpr int kWidth = core::TextBuffer::kFullWidth;
constexpr int kMaxLines = core::TextBuffer::maxLines;
constexpr int kPage = core::EditorState::pageLines;
// An occurrence outside the window is shown this many lines below its top.
constexpr int kShowOffset = 12;
constexpr int kLastTopLine = core::EditorState::lastTopLine;
// The cursor column used when no column is known.
constexpr int kFallbackColumn = 40;

// The working values of one Alt-S.
struct Search {
  core::FixedString<80> searchText;
  core::FixedString<80> replaceText;
  int lengthDelta = 0;
  bool replaceMode = false;
  bool askEach = true;
  int changeCount = 0;
  int stopLine = 0;
  int lastLine = 0;
  int lastColumn = 0;
};

enum class Outcome { Next, Quit };

// Column of the first occurrence at or after column from, 0 when none.
// An empty text matches in every column of the line.
int occurrence(const core::TextBuffer& t, int line, std::string_view text, int from) {
  if (from > kWidth) return 0;
  size_t at = t.line(line).find(text, size_t(from - 1));
  if (at == std::string_view::npos || at >= size_t(kWidth)) return 0;
  return int(at) + 1;
}

// The line after `line` in the search order: on to lineCount, then line 1.
int nextLine(const core::TextBuffer& t, int line) { return line >= t.lineCount ? 1 : line + 1; }

// The line before the starting one ends the search.  When the cursor
// stands below the text that line is never visited, so the round ends at
// the last line of the text instead: every line is still searched once.
int stopLineFor(const core::Program& p) {
  int start = p.editor.cursorLine, count = p.text.lineCount;
  int stop = start > 1 ? start - 1 : count;
  if (stop < 1 || stop > count) stop = std::max(count, 1);
  return stop;
}


void showOccurrence(core::Program& p, Search& s, int line, int column) {
  core::EditorState& e = p.editor;
  if (line < e.topLine || line > e.bottomLine) {
    e.topLine = int16_t(std::clamp(line - kShowOffset, 1, kLastTopLine));
    e.bottomLine = int16_t(e.topLine + kPage - 1);
    redrawWindow(p);
  }
  screen::ScreenWriter(p).write(s.searchText.view(), 0, line - e.topLine + 1, column,
                                screen::colors(p).highlightAttr);
  s.lastLine = line;
  s.lastColumn = column;
}

// The replacement, then the rest of the line; the line keeps its 80 columns.
void replaceAt(core::Program& p, const Search& s, int line, int column) {
  core::TextBuffer& t = p.text;
  std::string_view old = t.line(line);
  std::string text(old.substr(0, size_t(column - 1)));
  text += s.replaceText.view();
  text += old.substr(std::min(old.size(), size_t(column - 1 + s.searchText.length)));
  t.setLine(line, text);
}

Outcome handleOccurrence(core::Program& p, Search& s, int line, int column) {
  core::TextBuffer& t = p.text;
  showOccurrence(p, s, line, column);
  if (s.replaceMode) {
    if (t.usedLength[line] + s.lengthDelta > t.lineWidth) {
      screen::showMessage(p, "Insufficient space for replacement.");
    } else {
      bool replace = true;
      if (s.askEach) {
        std::string question = "Replace with " + s.replaceText.str() + "? (Y/n) ";
        platform::Key answer = screen::askKey(p, question);
        if (screen::isEscape(answer)) return Outcome::Quit;
        replace = answer.character != 'N';
      }
      if (replace) {
        replaceAt(p, s, line, column);
        ++s.changeCount;
        p.editor.fileChanged = true;
        drawLine(p, line);
      }
    }
  }
  if (s.askEach) {
    platform::Key answer = screen::askKey(p, "Find Next or Quit? (N/q) ");
    drawLine(p, line);
    if (answer.character == 'Q') return Outcome::Quit;
  }
  return Outcome::Next;
}

// One round from the cursor line; true when it ran out of occurrences,
// false when the user quit.
bool runSearch(core::Program& p, Search& s) {
  const core::TextBuffer& t = p.text;
  s.stopLine = stopLineFor(p);
  std::string_view text = s.searchText.view();
  int line = p.editor.cursorLine;
  for (;;) {
    for (int column = occurrence(t, line, text, 1); column != 0; column = occurrence(t, line, text, column + 1))
      if (handleOccurrence(p, s, line, column) == Outcome::Quit) return false;
    if (line == s.stopLine) return true;
    line = nextLine(t, line);
  }
}

void closeSearch(core::Program& p, const Search& s, bool ranOut) {
  core::EditorState& e = p.editor;
  if (ranOut) {
    if (s.askEach)
      screen::showMessage(p, s.searchText.str() + " NOT FOUND.");
    else
      screen::showMessage(p, " " + std::to_string(s.changeCount) + " changes made.");
  }
  if (s.lastLine < e.topLine || s.lastLine > e.bottomLine)
    e.cursorLine = int16_t(std::min(e.topLine + kShowOffset, kMaxLines));
  else
    e.cursorLine = int16_t(s.lastLine);
  e.cursorColumn = int16_t(s.lastColumn < 1 ? kFallbackColumn : s.lastColumn);
}

}  // namespace

void searchAndReplace(core::Program& p) {
  commitLine(p);
  Search s;
  s.lastLine = p.editor.cursorLine;
  s.lastColumn = p.editor.cursorColumn;
  screen::LineAnswer searchFor = screen::inputLine(p, "Search for: ");
  if (searchFor.escaped()) return;
  platform::Key mode = screen::askKey(p, "Find or replace? (F/r) ");
  s.searchText = searchFor.text;
  if (mode.character == 'R') {
    screen::LineAnswer replaceWith = screen::inputLine(p, "Replace with: ");
    if (replaceWith.escaped()) return;
    s.replaceText = replaceWith.text;
    s.lengthDelta = int(s.replaceText.length) - int(s.searchText.length);
    s.replaceMode = true;
    s.askEach = screen::askDefaultYes(p, "Prompt for each replace? (Y/n) ");
  }
  bool ranOut = runSearch(p, s);
  closeSearch(p, s, ranOut);
}

}  // namespace editor
