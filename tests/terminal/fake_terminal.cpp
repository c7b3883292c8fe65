#include "fake_terminal.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "charset/pc_glyphs.h"
#include "charset/utf8.h"

namespace terminal_tests {

FakeTerminal::FakeTerminal(int columns, int rows, bool lean)
    : columns_(columns), rows_(rows), lean_(lean), cells_(size_t(columns * rows)) {}

void FakeTerminal::moveBy(int rows, int columns) {
  int r = cursorRow + rows, c = cursorColumn + columns;
  if (r < 0 || r >= rows_ || c < 0 || c >= columns_) errors.push_back("relative move off the terminal");
  cursorRow = std::clamp(r, 0, rows_ - 1);
  cursorColumn = std::clamp(c, 0, columns_ - 1);
}

std::string FakeTerminal::text(int row) const {
  std::string s;
  for (int c = 0; c < columns_; ++c) charset::appendUtf8(s, at(row, c).glyph);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void FakeTerminal::put(char32_t c) {
  if (c >= 0x80 && c <= 0x9F) errors.push_back("C1 control code printed");
  ++printed_;
  if (cursorRow < rows_ && cursorColumn < columns_)
    cells_[cursorRow * columns_ + cursorColumn] = {c, fg_, bg_};
  // The renderer turns automatic wrap off: the cursor stays at the margin.
  if (cursorColumn < columns_ - 1) ++cursorColumn;
}

namespace {
std::vector<int> numbers(const std::string& params) {
  std::vector<int> v;
  int n = -1;
  for (char ch : params) {
    if (ch >= '0' && ch <= '9') {
      n = (n < 0 ? 0 : n * 10) + (ch - '0');
    } else if (ch == ';') {
      v.push_back(n);
      n = -1;
    }
  }
  v.push_back(n);
  return v;
}
}  // namespace

void FakeTerminal::execute() {
  char final = sequence_.back();
  std::string params = sequence_.substr(0, sequence_.size() - 1);
  if (params == "?25" && (final == 'h' || final == 'l')) {
    cursorVisible = final == 'h';
    return;
  }
  if (final == 'H') {
    auto v = numbers(params);
    cursorRow = (v.size() > 0 && v[0] > 0 ? v[0] : 1) - 1;
    cursorColumn = (v.size() > 1 && v[1] > 0 ? v[1] : 1) - 1;
    if (cursorRow >= rows_ || cursorColumn >= columns_) errors.push_back("cursor moved off the terminal");
    return;
  }
  if (final == 'J' && params == "2") {
    for (Cell& c : cells_) c = blank();
    return;
  }
  int n = std::max(1, numbers(params)[0]);
  switch (final) {
    case 'A': return moveBy(-n, 0);
    case 'B': return moveBy(n, 0);
    case 'C': return moveBy(0, n);
    case 'D': return moveBy(0, -n);
    case 'E': return moveBy(n, -cursorColumn);
    case 'F': return moveBy(-n, -cursorColumn);
    case 'G': return moveBy(0, n - 1 - cursorColumn);
    default: break;
  }
  if (lean_ && final == 'K' && (params.empty() || params == "0")) {
    std::fill(cells_.begin() + cursorRow * columns_ + cursorColumn, cells_.begin() + (cursorRow + 1) * columns_,
              blank());
    return;
  }
  if (lean_ && (final == 'L' || final == 'M')) {
    n = std::min(n, rows_ - cursorRow);
    auto rowAt = [&](int r) { return cells_.begin() + r * columns_; };
    if (final == 'L')
      std::rotate(rowAt(cursorRow), rowAt(rows_ - n), cells_.end());
    else
      std::rotate(rowAt(cursorRow), rowAt(cursorRow + n), cells_.end());
    auto first = final == 'L' ? rowAt(cursorRow) : rowAt(rows_ - n);
    std::fill(first, first + n * columns_, blank());
    cursorColumn = 0;
    return;
  }
  if (final == 'm') {
    for (int code : numbers(params)) {
      if (code <= 0) {
        fg_ = 39;
        bg_ = 49;
      } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
        fg_ = code;
      } else if (code >= 40 && code <= 47) {
        bg_ = code;
      } else {
        errors.push_back("unexpected SGR " + std::to_string(code));
      }
    }
    return;
  }
  if (final == 'q' && !params.empty() && params.back() == ' ') {
    cursorStyle = numbers(params.substr(0, params.size() - 1))[0];
    return;
  }
  errors.push_back("unknown sequence ESC [" + sequence_);
}

int FakeTerminal::feed(const std::string& bytes) {
  printed_ = 0;
  for (unsigned char b : bytes) {
    switch (state_) {
      case State::Ground:
        if (utf8Left_ > 0) {
          if ((b & 0xC0) != 0x80) {
            errors.push_back("broken UTF-8");
            utf8Left_ = 0;
          } else {
            utf8_ = (utf8_ << 6) | (b & 0x3F);
            if (--utf8Left_ == 0) put(utf8_);
            continue;
          }
        }
        if (b == 0x1B) {
          state_ = State::Escape;
        } else if (b < 0x20 || b == 0x7F) {
          char msg[40];
          std::snprintf(msg, sizeof msg, "raw control byte %02X", b);
          errors.push_back(msg);
        } else if (b < 0x80) {
          put(b);
        } else if (b >= 0xC2 && b <= 0xF4) {
          utf8Left_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
          utf8_ = b & (0x3F >> utf8Left_);
        } else {
          errors.push_back("bad UTF-8 lead byte");
        }
        break;
      case State::Escape:
        if (b == '[') {
          state_ = State::Csi;
          sequence_.clear();
        } else if (lean_ && (b == '7' || b == '8')) {
          // Cursor and colours saved and restored, as xterm does.
          if (b == '7') saved_ = {cursorRow, cursorColumn, fg_, bg_};
          else std::tie(cursorRow, cursorColumn, fg_, bg_) = saved_;
          state_ = State::Ground;
        } else {
          errors.push_back("ESC not followed by [");
          state_ = State::Ground;
        }
        break;
      case State::Csi:
        if (b >= 0x20 && b <= 0x3F) {
          sequence_ += char(b);
        } else if (b >= 0x40 && b <= 0x7E) {
          sequence_ += char(b);
          execute();
          state_ = State::Ground;
        } else {
          errors.push_back("control byte inside a sequence");
          state_ = State::Ground;
        }
        break;
    }
  }
  if (utf8Left_ > 0 || state_ != State::Ground) errors.push_back("frame ends inside a character or sequence");
  return printed_;
}

}  // namespace terminal_tests
