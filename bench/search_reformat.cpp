// Alt-R over a whole-buffer paragraph and a replace-all over full lines.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/program.h"
#include "commands/program_start.h"
#include "editor/reformat.h"
#include "editor/search_replace.h"
#include "support/program_fixture.h"

namespace {

using testing_support::ProgramFixture;

std::unique_ptr<ProgramFixture> editorWith(int lines, const std::string& (*lineText)(int)) {
  auto f = std::make_unique<ProgramFixture>();
  commands::startUp(f->program);
  std::vector<std::string> text;
  for (int n = 1; n <= lines; ++n) text.push_back(lineText(n));
  f->setText(text);
  return f;
}

// Indented lines of about 40 columns with double blanks: every line moves
// to the margin, loses its runs of blanks and is joined with the next.
const std::string& shortIndentedLine(int) {
  static const std::string s = "   alpha  beta gamma   delta epsilon zeta";
  return s;
}

// Lines full to column 80: each is broken at margin 60 and the pieces refilled.
const std::string& longLine(int) {
  static const std::string s = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicro";
  return s;
}

const std::string& fullLine(int) {
  static const std::string s(80, 'a');
  return s;
}

// Times one command on a fresh editor that setUp prepares (untimed).
template <class SetUp, class Command>
void timeCommand(benchmark::State& state, SetUp setUp, Command command) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<ProgramFixture> f = setUp();
    state.ResumeTiming();
    command(f->program);
    benchmark::DoNotOptimize(f->program.text.lineCount);
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
}

void BM_ReformatParagraphOf500Lines(benchmark::State& state) {
  timeCommand(state, [] { return editorWith(500, shortIndentedLine); }, editor::reformatParagraph);
}
BENCHMARK(BM_ReformatParagraphOf500Lines)->Unit(benchmark::kMillisecond);

void BM_ReformatParagraphWithBreaks(benchmark::State& state) {
  timeCommand(
      state,
      [] {
        auto f = editorWith(200, longLine);
        f->program.editor.rightMargin = 60;
        return f;
      },
      editor::reformatParagraph);
}
BENCHMARK(BM_ReformatParagraphWithBreaks)->Unit(benchmark::kMillisecond);

// Every one of the 40000 characters replaced, without questions; the
// count message takes the last key.
void BM_ReplaceAllOver500FullLines(benchmark::State& state) {
  timeCommand(
      state,
      [] {
        auto f = editorWith(500, fullLine);
        f->host.type("a").enter().type("r").type("b").enter().type("n").enter();
        return f;
      },
      editor::searchAndReplace);
}
BENCHMARK(BM_ReplaceAllOver500FullLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
