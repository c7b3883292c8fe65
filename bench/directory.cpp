// Reading a directory of 500 entries into the list (find first and next,
// the entry lines, the sort by name), and sorting the full list by
// extension and by size, with the DOS calls each read makes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "core/program.h"
#include "commands/program_start.h"
#include "tools/filemanager/directory_reading.h"
#include "tools/filemanager/file_manager.h"
#include "pc/dos/dos_file_system.h"
#include "support/program_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramFixture;

constexpr int kEntries = 500;

// The program started on a drive C: that is root, listing its top.
std::unique_ptr<ProgramFixture> startedOn(const fs::path& root) {
  machine::PcSettings settings;
  settings.dos.drives = {machine::DriveSetting{'C', root.string()}};
  settings.dos.startDirectory = root.string();
  auto f = std::make_unique<ProgramFixture>(machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}, settings);
  commands::startUp(f->program);
  filemanager::fileManagerState(f->program).currentDirectory = "C:\\";
  return f;
}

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
    f = startedOn(root);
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

// A drive C: of one directory holding n long-named files (each needs an
// alias, all with the same stem), its time stamp put a minute back so the
// simulated DOS may keep what it read.
struct DirectoryOfMany {
  explicit DirectoryOfMany(int n)
      : root(fs::temp_directory_path() / ("veldrix-bench-many-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root);
    for (int i = 0; i < n; ++i) std::ofstream(root / ("document_" + std::to_string(100000 + i) + ".txt")) << "x";
    timespec times[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
    ::utimensat(AT_FDCWD, root.c_str(), times, 0);
    f = startedOn(root);
  }
  ~DirectoryOfMany() {
    f.reset();
    fs::remove_all(root);
  }
  fs::path root;
  std::unique_ptr<ProgramFixture> f;
};

// Alt-N's reading of a directory of n entries (the list keeps 500), with
// the host directory read afresh each time as after a pop-up.
void BM_ReadDirectoryOfMany(benchmark::State& state) {
  DirectoryOfMany d(int(state.range(0)));
  machine::DosFileSystem& dosFs = d.f->pc.dos.fileSystem();
  for (auto _ : state) {
    dosFs.forgetDirectories();
    d.f->program.text.lineCount = 0;
    filemanager::readDirectory(d.f->program);
    benchmark::DoNotOptimize(d.f->program.text.lines[1][0]);
  }
  state.SetComplexityN(state.range(0));
  state.counters["listed"] = double(d.f->program.text.lineCount);
}
BENCHMARK(BM_ReadDirectoryOfMany)->Arg(500)->Arg(5000)->Arg(20000)->MinTime(0.2)->Unit(benchmark::kMillisecond)->Complexity();

// Opening and closing one file among n siblings, once the directory is
// known: the same cost for 50 as for 6,400.
void BM_OpenAmongSiblings(benchmark::State& state) {
  DirectoryOfMany d(int(state.range(0)));
  machine::DosFileSystem& dosFs = d.f->pc.dos.fileSystem();
  platform::Files& files = d.f->platform.files;
  uint64_t readsBefore = dosFs.directoryReads();
  uint16_t handle = 0;
  for (auto _ : state) {
    if (files.openForReading("C:\\DOCUME~7.TXT", handle) != 0) state.SkipWithError("not found");
    files.close(handle);
  }
  state.counters["directory_reads"] = double(dosFs.directoryReads() - readsBefore);
}
BENCHMARK(BM_OpenAmongSiblings)->Arg(50)->Arg(6400)->MinTime(0.2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
