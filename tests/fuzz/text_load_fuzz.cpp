// A text file of any bytes loaded through the program's load path on a
// scripted PC, with the questions of the load (long line, sections, replace)
// answered from the input.  Input: one byte with the number of answers (low
// three bits), one byte per answer, then the file.
//
// Whatever the file and the answers: the text holds at most 500 lines of
// at most 80 columns, the cursor and window stay on the text, the file
// loaded is never written, and a file that raises no question loads as
// exactly its lines.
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
#include "core/program.h"
#include "editor/commands/start_up.h"
#include "files/file_load.h"
#include "fuzz_check.h"
#include "platform/machine/event_source.h"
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
    editor::commands::startUp(fixture->program);
  }
  return *fixture;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines the loader should give, tabs expanded, trailing blanks
// dropped: the reader's rules written out plainly.
std::vector<std::string> expectedLines(std::string_view file) {
  // Characters 0 are not there at all (a CR, NULs, LF is one line end).
  std::string bytes;
  for (char c : file.substr(0, file.find('\x1a')))
    if (c != 0) bytes.push_back(c);
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t c = uint8_t(bytes[i]);
    if (c == 13 || c == 10) {
      if (c == 13 && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      open = false;
      continue;
    }
    open = true;
    if (c == 9) {
      do line.push_back(' ');
      while (line.size() % 8);
    } else {
      line.push_back(char(c));
    }
  }
  // The last line without its end.
  if (open) lines.push_back(line);
  for (std::string& l : lines)
    while (!l.empty() && l.back() == ' ') l.pop_back();
  return lines;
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
  } catch (const machine::ScriptFinished&) {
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

  std::vector<std::string> want = expectedLines(bytes);
  bool noQuestion = want.size() <= size_t(kMaxLines) &&
                    std::all_of(want.begin(), want.end(), [](const std::string& l) { return l.size() <= kWidth; });
  // Tab expansion past column 80 and long lines both ask; so does a line
  // whose blanks alone pass 80.
  for (size_t i = 0, col = 0; noQuestion && i < bytes.size() && bytes[i] != 26; ++i) {
    char c = bytes[i];
    if (c == '\r' || c == '\n') col = 0;
    else if (c == '\t') col = (col / 8 + 1) * 8;
    else if (c != 0) ++col;
    if (col > kWidth) noQuestion = false;
  }
  if (noQuestion && finished) {
    if (t.lineCount != int(want.size())) fuzz::fail(kTarget, "a file without questions lost or gained lines");
    for (int n = 1; n <= t.lineCount; ++n)
      if (trimmed(t.line(n)) != want[size_t(n - 1)]) fuzz::fail(kTarget, "a line loaded other than it is in the file");
    if (core::loadState(p).sectioned()) fuzz::fail(kTarget, "a file that fits is in sections");
  }
  // Answers not asked for are not kept for the next input; a program that
  // ended, or waits inside a question, is started afresh.
  f.host.discardScript();
  if (!finished) fixture.reset();
  return 0;
}
