// Typing a wrapped paragraph and moving the cursor through 500 full lines,
// one key at a time as the main loop handles it, with the terminal bytes
// the host's renderer sends for each key.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/key_codes.h"
#include "core/program.h"
#include "commands/key_dispatch.h"
#include "commands/program_start.h"
#include "editor/commit.h"
#include "editor/redraw.h"
#include "host/terminal/screen_renderer.h"
#include "screen/status_line.h"
#include "support/program_fixture.h"

namespace {

using testing_support::ProgramFixture;
namespace k = core::keys;

constexpr host::terminal::TerminalSize kSize{80, 25};

// The editor after start-up with a terminal renderer that has drawn it once.
struct Session {
  Session() : f(std::make_unique<ProgramFixture>()), p(f->program) {
    commands::startUp(p);
    frame();
  }

  // What one main-loop pass does around a key, then the frame for it.
  size_t typed(uint8_t key) {
    commands::handleTypedKey(p, key);
    return afterKey();
  }
  size_t extended(uint8_t scan) {
    commands::handleExtendedKey(p, scan);
    return afterKey();
  }
  size_t afterKey() {
    p.editor.lastScanCode = 0;
    screen::updateStatusLine(p);
    p.platform.screen.setCursor(1 + p.editor.cursorLine - p.editor.topLine, p.editor.cursorColumn);
    return frame();
  }
  size_t frame() {
    std::string out = renderer.render(f->pc.video.visibleCells(), f->pc.video.cursor(), kSize);
    benchmark::DoNotOptimize(out);
    return out.size();
  }

  void fillFullLines(int count = core::TextBuffer::maxLines) {
    core::TextBuffer& t = p.text;
    for (int n = 1; n <= count; ++n) {
      std::string s = "L" + std::to_string(n);
      static const char* kWords[] = {" alpha", " beta", " gamma", " delta", " epsilon", " zeta"};
      // Words picked per line, so no two window pages look alike.
      for (unsigned w = unsigned(n) * 2654435761u; s.size() < 80; w = w * 1103515245u + 12345u)
        s += kWords[(w >> 16) % 6];
      t.setLine(n, s);
    }
    t.lineCount = count;
    editor::redrawWindow(p);
    frame();
  }

  std::unique_ptr<ProgramFixture> f;
  core::Program& p;
  host::terminal::ScreenRenderer renderer;
};

void report(benchmark::State& state, double bytes, double keys) {
  state.counters["bytes_per_key"] = keys > 0 ? bytes / keys : 0;
  state.SetItemsProcessed(int64_t(keys));
}

void BM_TypeWrappedParagraph(benchmark::State& state) {
  static const std::string kText =
      "The editor wraps words at the right margin while the window keeps the cursor on row twelve. ";
  auto s = std::make_unique<Session>();
  size_t next = 0;
  double bytes = 0, keys = 0;
  for (auto _ : state) {
    // A full buffer starts over, outside the measured keys.
    if (s->p.text.lineCount >= 480) {
      state.PauseTiming();
      s = std::make_unique<Session>();
      state.ResumeTiming();
    }
    bytes += double(s->typed(uint8_t(kText[next])));
    next = (next + 1) % kText.size();
    ++keys;
  }
  report(state, bytes, keys);
}
BENCHMARK(BM_TypeWrappedParagraph);

void BM_InsertIntoFullLine(benchmark::State& state) {
  // Room below the full lines, so the words pushed on have somewhere to go
  // (a buffer filled to its limit made every key start over).
  constexpr int kFullLines = 400;
  Session s;
  s.fillFullLines(kFullLines);
  s.extended(k::kIns);
  double bytes = 0, keys = 0, restarts = 0;
  for (auto _ : state) {
    // Every key pushes a word on to the next line, which moves on in turn.
    // The same session starts over with the lines filled again, outside
    // the measured keys: a new one (a fresh machine and scratch directory)
    // cost far more than the keys measured.
    if (s.p.text.lineCount >= core::TextBuffer::maxLines || s.p.editor.cursorColumn > 70) {
      state.PauseTiming();
      s.fillFullLines(kFullLines);
      s.extended(k::kCtrlPgUp);
      s.p.editor.cursorColumn = 1;
      ++restarts;
      state.ResumeTiming();
    }
    bytes += double(s.typed('x'));
    ++keys;
  }
  report(state, bytes, keys);
  state.counters["keys_per_restart"] = restarts > 0 ? keys / restarts : keys;
}
BENCHMARK(BM_InsertIntoFullLine);

// A movement key through the 500 lines, back to the start when it is done.
void moveThrough(benchmark::State& state, uint8_t scan) {
  Session s;
  s.fillFullLines();
  double bytes = 0, keys = 0;
  for (auto _ : state) {
    if (s.p.editor.cursorLine >= core::TextBuffer::maxLines) {
      state.PauseTiming();
      s.extended(k::kCtrlPgUp);
      s.p.editor.cursorColumn = 1;
      state.ResumeTiming();
    }
    bytes += double(s.extended(scan));
    ++keys;
  }
  report(state, bytes, keys);
}

void BM_DownThrough500Lines(benchmark::State& state) { moveThrough(state, k::kDown); }
BENCHMARK(BM_DownThrough500Lines);

void BM_PageDownThrough500Lines(benchmark::State& state) { moveThrough(state, k::kPgDn); }
BENCHMARK(BM_PageDownThrough500Lines);

void BM_NextWordThrough500Lines(benchmark::State& state) { moveThrough(state, k::kCtrlRight); }
BENCHMARK(BM_NextWordThrough500Lines);

void BM_RightAlongALine(benchmark::State& state) {
  Session s;
  s.fillFullLines();
  double bytes = 0, keys = 0;
  for (auto _ : state) {
    if (s.p.editor.cursorColumn >= 80) s.p.editor.cursorColumn = 1;
    bytes += double(s.extended(k::kRight));
    ++keys;
  }
  report(state, bytes, keys);
}
BENCHMARK(BM_RightAlongALine);

}  // namespace

BENCHMARK_MAIN();
