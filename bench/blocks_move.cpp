// Moving a 250-line block as Alt-M does it: the gap opened below, the
// lines copied, the block deleted (its last ten lines saved) and the
// window redrawn.  Each move leaves the text as it was, so the block is
// only marked again between moves.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tools/blocks/block_copy.h"
#include "core/program.h"
#include "commands/program_start.h"
#include "editor/redraw.h"
#include "support/program_fixture.h"

namespace {

using testing_support::ProgramFixture;

constexpr int kBlockLines = 250;

std::unique_ptr<ProgramFixture> editorWithFullLines(int lines) {
  auto f = std::make_unique<ProgramFixture>();
  core::Program& p = f->program;
  commands::startUp(p);
  for (int n = 1; n <= lines; ++n) {
    std::string s = "L" + std::to_string(n) + " ";
    while (s.size() < 80) s += char('a' + s.size() % 26);
    p.text.setLine(n, s);
  }
  p.text.lineCount = int16_t(lines);
  editor::redrawWindow(p);
  return f;
}

void mark(core::EditorState& e, int start, int end, int left, int right) {
  e.blockStartLine = int16_t(start);
  e.blockEndLine = int16_t(end);
  e.blockLeftColumn = int16_t(left);
  e.blockRightColumn = int16_t(right);
}

// The whole 250-line text moved below its end (the largest line block a
// move can take): every line is shifted twice.
void BM_MoveLineBlock250Lines(benchmark::State& state) {
  auto f = editorWithFullLines(kBlockLines);
  core::Program& p = f->program;
  for (auto _ : state) {
    mark(p.editor, 1, kBlockLines, 1, 80);
    p.editor.cursorLine = kBlockLines + 1;
    p.editor.cursorColumn = 1;
    p.editor.topLine = kBlockLines - 22;
    p.editor.bottomLine = kBlockLines + 1;
    blocks::copyMoveOverlay(p, blocks::BlockCopyKind::Move);
    benchmark::DoNotOptimize(p.text.lines[1][0]);
  }
  if (p.text.lineCount != kBlockLines || p.text.line(1).substr(0, 3) != "L1 " || p.editor.cursorLine != 1)
    state.SkipWithError("the move did not give the text back");
  state.SetItemsProcessed(state.iterations() * kBlockLines);
}
BENCHMARK(BM_MoveLineBlock250Lines)->Unit(benchmark::kMicrosecond);

// A 250-line block of 20 columns moved 40 columns to the right on the
// same lines of a full 500-line text, and back.
void BM_MoveColumnBlock250Lines(benchmark::State& state) {
  auto f = editorWithFullLines(core::TextBuffer::maxLines);
  core::Program& p = f->program;
  bool right = true;
  for (auto _ : state) {
    const int left = right ? 11 : 31;
    mark(p.editor, 101, 100 + kBlockLines, left, left + 19);
    p.editor.cursorLine = 101;
    p.editor.cursorColumn = int16_t(right ? 51 : 11);
    blocks::copyMoveOverlay(p, blocks::BlockCopyKind::Move);
    benchmark::DoNotOptimize(p.text.lines[101][0]);
    right = !right;
  }
  state.SetItemsProcessed(state.iterations() * kBlockLines);
}
BENCHMARK(BM_MoveColumnBlock250Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
