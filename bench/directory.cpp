// Reading a directory of 500 entries into the list (find first and next,
// the entry lines, the sort by name), and sorting the full list by
// extension and by size, with the DOS calls each read makes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/program.h"
#include "editor/commands/start_up.h"
#include "filemanager/file_manager.h"
#include "support/program_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramFixture;

constexpr int kEntries = 500;

// A temporary drive C: holding 500 files of different names, extensions
// and sizes, with the program started on it.
struct DirectoryOf500 {
  DirectoryOf500() : root(fs::temp_directory_path() / ("veldrix-bench-dir-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root);
    static const char* kExtensions[] = {"TXT", "DOC", "BAT", "EXE", "DAT"};
    for (int i = 0; i < kEntries; ++i) {
      std::string name = "F" + std::to_string(10000 + (i * 7919) % 90000) + "." + kExtensions[i % 5];
      std::ofstream(root / name) << std::string(size_t(i % 37) * 11, 'x');
    }
    machine::PcSettings settings;
    settings.dos.drives = {machine::DriveSetting{'C', root.string()}};
    settings.dos.startDirectory = root.string();
    f = std::make_unique<ProgramFixture>(machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}, settings);
    editor::commands::startUp(f->program);
    filemanager::fileManagerState(f->program).currentDirectory = "C:\\";
  }
  ~DirectoryOf500() {
    f.reset();
    fs::remove_all(root);
  }

  void read() {
    f->program.text.lineCount = 0;
    filemanager::readDirectory(f->program);
  }

  fs::path root;
  std::unique_ptr<ProgramFixture> f;
};

void BM_ReadDirectoryOf500(benchmark::State& state) {
  DirectoryOf500 d;
  machine::Machine& m = d.f->pc.machine;
  uint64_t calls = 0;
  for (auto _ : state) {
    uint64_t before = m.interruptCount(0x21);
    d.read();
    calls = m.interruptCount(0x21) - before;
    benchmark::DoNotOptimize(d.f->program.text.lines[1][0]);
  }
  if (d.f->program.text.lineCount != kEntries) state.SkipWithError("not every entry was listed");
  state.counters["dos_calls"] = double(calls);
  state.counters["entries"] = double(d.f->program.text.lineCount);
}
BENCHMARK(BM_ReadDirectoryOf500)->Unit(benchmark::kMillisecond);

void BM_SortListOf500(benchmark::State& state) {
  DirectoryOf500 d;
  d.read();
  const int column = int(state.range(0));
  for (auto _ : state) {
    // From name order each time, so every run sorts the same disorder.
    filemanager::sortLines(d.f->program, 1);
    filemanager::sortLines(d.f->program, column);
    benchmark::DoNotOptimize(d.f->program.text.lines[1][0]);
  }
}
BENCHMARK(BM_SortListOf500)->Arg(10)->Arg(36)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
