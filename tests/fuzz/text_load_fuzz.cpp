// A text file of any bytes loaded through the program's load path on a
// scripted PC, with the questions of the load (long line, sections, replace)
// answered from the input.  Input: one byte with the number of answers (low
// three bits), one byte per answer, then the file.
//
// Whatever the file and the answers: the text holds at most 500 lines of
// at most 80 columns, the cursor and window stay on the text, the file
// loaded is never written, and a file that raises no question loads as
// exactly its lines (UTF-8 the PC set can show as its characters) and,
// saved without an edit, gives its bytes back (unless a Ctrl-Z or a 0 is
// in it, which the load itself takes out).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor_state.h"
#include "core/load_state.h"
#include "charset/form_detector.h"
#include "charset/pc_glyphs.h"
#include "charset/utf8.h"
#include "core/program.h"
#include "commands/program_start.h"
#include "tools/files/file_load.h"
#include "tools/files/save_text.h"
#include "fuzz_check.h"
#include "pc/hardware/event_source.h"
#include "support/program_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramFixture;
constexpr const char* kTarget = "text load";
constexpr int kMaxLines = core::TextBuffer::maxLines;
constexpr size_t kWidth = core::TextBuffer::kFullWidth;

// What each answer byte types.  The section-file names include the file
// being loaded under other spellings: none may reach it.
const char* const kAnswers[] = {"1", "2", "3", "\r", "\x1b", "y", "n", "S.TXT\r",
                                "T.TXT\r", "C:\\T.TXT\r", ".\\t.txt\r", "C:T.TXT\r", "\\.\\T.TXT\r", "x\r"};

std::unique_ptr<ProgramFixture> fixture;

ProgramFixture& program() {
  if (!fixture) {
    fixture = std::make_unique<ProgramFixture>();
    commands::startUp(fixture->program);
  }
  return *fixture;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines the loader should give, tabs expanded: the reader's rules
// written out plainly.  Characters 0 are not there at all (a CR, NULs, LF
// is one line end), except in the keystrokes after "stuff:", which are
// kept as they are: a 0 with the byte after it, a CR not followed by LF.
std::vector<std::string> expectedLines(std::string_view file) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false, keys = false;
  auto end = [&] {
    const size_t mark = line.find("stuff:");
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\t' && (mark == std::string::npos || i < mark + 6)) {
        do out.push_back(' ');
        while (out.size() % 8);
      } else {
        out.push_back(line[i]);
      }
    }
    lines.push_back(out);
    line.clear();
    open = keys = false;
  };
  // The next byte that is not 0, outside the keystrokes.
  auto next = [&](size_t i) {
    while (i < file.size() && file[i] == 0) ++i;
    return i;
  };
  for (size_t i = 0; i < file.size(); ++i) {
    uint8_t c = uint8_t(file[i]);
    if (c == 26) break;
    if (keys) {
      if (c == 0) {
        line.push_back(0);
        if (i + 1 < file.size()) line.push_back(file[++i]);
        continue;
      }
      if (c == 13) {
        if (i + 1 >= file.size() || file[i + 1] == '\n') {
          if (i + 1 < file.size()) ++i;
          end();
        } else {
          line.push_back(char(c));
        }
        continue;
      }
      if (c == 10) {
        end();
        continue;
      }
      line.push_back(char(c));
      continue;
    }
    if (c == 0) continue;
    if (c == 13 || c == 10) {
      if (c == 13) {
        size_t j = next(i + 1);
        if (j < file.size() && file[j] == '\n') i = j;
      }
      end();
      continue;
    }
    open = true;
    line.push_back(char(c));
    if (line.ends_with("stuff:")) keys = true;
  }
  // The last line without its end.
  if (open || keys || !line.empty()) end();
  return lines;
}

// The file as the PC characters the loader reads from it: UTF-8 the set
// can show becomes those characters; valid UTF-8 loses its byte order
// mark; any other file stays as it is.
std::string asRead(std::string_view file) {
  const size_t end = std::min(file.find('\x1A'), file.size());
  charset::FormDetector detector;
  detector.feed(file.substr(0, end));
  const charset::FileForm form = detector.result(true);
  if (form.byteOrderMark) file.remove_prefix(3);
  if (form.encoding != charset::Encoding::Utf8) return std::string(file);
  std::string_view text = file.substr(0, end - (form.byteOrderMark ? 3 : 0));
  std::string out;
  charset::Utf8Decoder d;
  for (char c : text)
    if (d.feed(uint8_t(c)) == charset::Utf8Decoder::Result::Character)
      out.push_back(char(*charset::pcCodeOfFileCharacter(d.character())));
  return out;
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t answers = std::min<size_t>(data[0] & 7, size - 1);
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1 + answers, size - 1 - answers);

  ProgramFixture& f = program();
  core::Program& p = f.program;
  const fs::path dir = f.scratch;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != "t.txt") fs::remove_all(e.path());
  std::ofstream(dir / "t.txt", std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  p.editor.appendMode = false;
  for (size_t i = 0; i < answers; ++i) f.host.type(kAnswers[data[1 + i] % std::size(kAnswers)]);

  bool finished = true;
  try {
    files::loadTextFile(p, "C:\\T.TXT");
  } catch (const testing_support::ScriptFinished&) {
    finished = false;
  } catch (const machine::ProgramExit&) {
    finished = false;
  }

  if (readAll(dir / "t.txt") != bytes) fuzz::fail(kTarget, "the file being loaded was written");
  const core::TextBuffer& t = p.text;
  const core::EditorState& e = p.editor;
  if (t.lineCount < 0 || t.lineCount > kMaxLines) fuzz::fail(kTarget, "more lines than the text holds");
  // Where the load ended (a run cut short waits inside a question, the
  // cursor on the prompt's line): the cursor and window on the text.
  if (finished) {
    if (e.cursorLine < 1 || e.cursorLine > kMaxLines) fuzz::fail(kTarget, "the cursor off the text");
    if (e.topLine < 1 || e.topLine > core::EditorState::lastTopLine) fuzz::fail(kTarget, "the window past its last place");
    if (e.cursorColumn < 1 || e.cursorColumn > int(kWidth)) fuzz::fail(kTarget, "the cursor past column 80");
  }

  std::vector<std::string> want = expectedLines(asRead(bytes));
  bool noQuestion = want.size() <= size_t(kMaxLines) &&
                    std::all_of(want.begin(), want.end(), [](const std::string& l) { return l.size() <= kWidth; });
  if (noQuestion && finished) {
    if (t.lineCount != int(want.size())) fuzz::fail(kTarget, "a file without questions lost or gained lines");
    for (int n = 1; n <= t.lineCount; ++n)
      if (trimmed(t.line(n)) != trimmed(want[size_t(n - 1)]))
        fuzz::fail(kTarget, "a line loaded other than it is in the file",
                   "line " + std::to_string(n) + ": " + trimmed(t.line(n)) + " | want " + trimmed(want[size_t(n - 1)]));
    if (core::loadState(p).sectioned()) fuzz::fail(kTarget, "a file that fits is in sections");
    // Saved as it was loaded: the same bytes.
    if (bytes.find('\0') == std::string_view::npos && bytes.find('\x1A') == std::string_view::npos) {
      bool saved = true;
      try {
        files::saveSection(p);
      } catch (const testing_support::ScriptFinished&) {
        saved = false;
      }
      if (!saved) fuzz::fail(kTarget, "saving an unedited text asked something");
      if (readAll(dir / "t.txt") != bytes) fuzz::fail(kTarget, "an unedited text was saved other than its file");
    }
  }
  // Answers not asked for are not kept for the next input; a program that
  // ended, or waits inside a question, is started afresh.
  f.host.discardScript();
  if (!finished) fixture.reset();
  return 0;
}
