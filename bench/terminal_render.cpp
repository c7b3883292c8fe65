// The terminal renderer: a full 80x25 redraw and a one-cell change, with
// the bytes each frame sends.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "host/terminal/screen_renderer.h"

namespace {

using host::terminal::ScreenRenderer;
using host::terminal::TerminalSize;

constexpr int kCells = 80 * 25;
constexpr TerminalSize kSize{80, 25};

// A screen like the editor's: text in the normal attribute, a marked
// block in reverse, box characters, the status row highlighted.
std::array<uint8_t, kCells * 2> editorScreen() {
  std::array<uint8_t, kCells * 2> cells{};
  for (int i = 0; i < kCells; ++i) {
    int row = i / 80, col = i % 80;
    uint8_t ch = col < 60 ? uint8_t("The quick brown fox jumps over the lazy dog. "[col % 45]) : ' ';
    uint8_t attr = 0x07;
    if (row >= 5 && row < 10 && col >= 10 && col < 40) attr = 0x70;
    if (row == 12) ch = 0xC4;
    if (row == 24) attr = 0x0F;
    cells[i * 2] = ch;
    cells[i * 2 + 1] = attr;
  }
  return cells;
}

machine::CursorState cursorAt(int row, int col) {
  machine::CursorState c;
  c.row = row;
  c.column = col;
  c.startLine = c.endLine = 7;
  return c;
}

void BM_FullRedraw(benchmark::State& state) {
  auto cells = editorScreen();
  ScreenRenderer renderer;
  size_t bytes = 0;
  for (auto _ : state) {
    renderer.invalidate();
    std::string frame = renderer.render(cells.data(), cursorAt(3, 7), kSize);
    bytes = frame.size();
    benchmark::DoNotOptimize(frame);
  }
  state.counters["bytes_per_frame"] = double(bytes);
}
BENCHMARK(BM_FullRedraw);

void BM_OneCellChange(benchmark::State& state) {
  auto cells = editorScreen();
  ScreenRenderer renderer;
  renderer.render(cells.data(), cursorAt(3, 7), kSize);
  size_t bytes = 0;
  uint8_t ch = 'a';
  for (auto _ : state) {
    cells[(3 * 80 + 7) * 2] = ch;
    ch = ch == 'z' ? 'a' : uint8_t(ch + 1);
    std::string frame = renderer.render(cells.data(), cursorAt(3, 8), kSize);
    bytes = frame.size();
    benchmark::DoNotOptimize(frame);
  }
  state.counters["bytes_per_frame"] = double(bytes);
}
BENCHMARK(BM_OneCellChange);

}  // namespace

BENCHMARK_MAIN();
