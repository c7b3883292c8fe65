// Loading a 500-line file into the buffer (line reading, tab expansion)
// and saving the 500 lines back, with the DOS calls each makes: a plain
// ASCII text (argument 0) and a UTF-8 text with accented letters in every
// line (argument 1), read into the PC set and written back.  And the first
// section of a 10 MB file, whose form is that of all its bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/load_state.h"
#include "core/program.h"
#include "commands/program_start.h"
#include "tools/files/file_load.h"
#include "tools/files/save_text.h"
#include "support/program_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramFixture;

constexpr int kLines = 500;

// A temporary drive C: with a 500-line text file (about 60 characters a
// line, a tab in every fourth), the program started on it.
struct FileOf500 {
  explicit FileOf500(bool accented)
      : root(fs::temp_directory_path() / ("veldrix-bench-load-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream out(root / "text.txt", std::ios::binary);
    // The same number of characters a line either way.
    const std::string words = accented ? "d\xC3\xA9j\xC3\xA0 \xC3\xA9" "crit \xC3\xA0 l'\xC3\xA9t\xC3\xA9 pr\xC3\xA8s"
                                       : "deja ecrit a l'ete pres";
    const std::string more = accented ? " et cr\xC3\xA8me" : " et creme";
    for (int i = 1; i <= kLines; ++i) {
      std::string line = "Line " + std::to_string(i) + (i % 4 == 0 ? "\t" : " ") + words;
      for (int k = 0; k < 4; ++k) line += more;
      out << line << "\r\n";
    }
    out.close();
    machine::PcSettings settings;
    settings.dos.drives = {machine::DriveSetting{'C', root.string()}};
    settings.dos.startDirectory = root.string();
    f = std::make_unique<ProgramFixture>(machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}, settings);
    commands::startUp(f->program);
  }
  ~FileOf500() {
    f.reset();
    fs::remove_all(root);
  }

  fs::path root;
  std::unique_ptr<ProgramFixture> f;
};

void BM_Load500Lines(benchmark::State& state) {
  FileOf500 d(state.range(0) != 0);
  core::Program& p = d.f->program;
  machine::Machine& m = d.f->pc.machine;
  uint64_t calls = 0;
  for (auto _ : state) {
    uint64_t before = m.interruptCount(0x21);
    files::loadTextFile(p, "C:\\TEXT.TXT");
    calls = m.interruptCount(0x21) - before;
    benchmark::DoNotOptimize(p.text.lines[1][0]);
  }
  if (p.text.lineCount != kLines) state.SkipWithError("the file did not load whole");
  state.counters["dos_calls"] = double(calls);
}
BENCHMARK(BM_Load500Lines)->ArgName("accented")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Save500Lines(benchmark::State& state) {
  FileOf500 d(state.range(0) != 0);
  core::Program& p = d.f->program;
  machine::Machine& m = d.f->pc.machine;
  files::loadTextFile(p, "C:\\TEXT.TXT");
  p.editor.fileName = "C:\\SAVED.TXT";
  // The save step as the Append choice runs it: it stops after writing.
  p.editor.appendMode = true;
  uint64_t calls = 0;
  for (auto _ : state) {
    uint64_t before = m.interruptCount(0x21);
    files::saveText(p);
    calls = m.interruptCount(0x21) - before;
  }
  if (!fs::exists(d.root / "saved.txt")) state.SkipWithError("nothing was saved");
  state.counters["dos_calls"] = double(calls);
  state.counters["bytes"] = double(fs::file_size(d.root / "saved.txt"));
}
BENCHMARK(BM_Save500Lines)->ArgName("accented")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first section of a file of 10 MB: 500 lines read, the section file
// named, and the rest of the file read for its form.  Argument 1: a UTF-8
// letter on the first line, so the form is needed from the start.
void BM_FirstSectionOf10MB(benchmark::State& state) {
  const bool accented = state.range(0) != 0;
  const fs::path root = fs::temp_directory_path() / ("veldrix-bench-section-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  {
    std::ofstream out(root / "big.txt", std::ios::binary);
    out << (accented ? "d\xC3\xA9j\xC3\xA0\r\n" : "deja\r\n");
    std::string line;
    for (int i = 0; out.tellp() < (10 << 20); ++i) {
      line = "Line " + std::to_string(i) + " of a long file" + std::string(size_t(i % 50), 'x') + "\r\n";
      out << line;
    }
  }
  machine::PcSettings settings;
  settings.dos.drives = {machine::DriveSetting{'C', root.string()}};
  settings.dos.startDirectory = root.string();
  auto f = std::make_unique<ProgramFixture>(machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}, settings);
  commands::startUp(f->program);
  core::Program& p = f->program;
  machine::Machine& m = f->pc.machine;
  uint64_t calls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(root / "sect.txt");
    f->host.type("SECT.TXT").enter();
    state.ResumeTiming();
    const uint64_t before = m.interruptCount(0x21);
    files::loadTextFile(p, "C:\\BIG.TXT");
    calls = m.interruptCount(0x21) - before;
  }
  if (!core::loadState(p).sectioned()) state.SkipWithError("the file was not read in sections");
  state.counters["dos_calls"] = double(calls);
  f.reset();
  fs::remove_all(root);
}
BENCHMARK(BM_FirstSectionOf10MB)->ArgName("accented")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
