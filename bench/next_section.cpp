// Alt-G on a file too large for the buffer: the section in memory saved
// to the section file, the next one read, each timed alone.  The file's
// folder sits in a folder of many long-named siblings (as a folder in
// /tmp does), so every path the save and the load resolve goes through
// that folder's short names.  Arguments: the section Alt-G starts at (each
// iteration takes the next one), the siblings, and whether another program
// changes the siblings' folder before every Alt-G, as a busy /tmp sees (1:
// a file comes and goes; 2: one more file each time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/program_start.h"
#include "core/load_state.h"
#include "core/program.h"
#include "pc/dos/dos_file_system.h"
#include "support/program_fixture.h"
#include "tools/files/file_load.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramFixture;

constexpr int kSections = 120;
constexpr int kLinesPerSection = 450;
constexpr int kIterations = 20;

// Lines of words of varied length, some indented by a tab, from a fixed
// seed.
void writeVariedText(const fs::path& path, int lines) {
  static const char* kWords[] = {"the",    "section", "of",  "a",      "file",  "too",     "large",
                                 "buffer", "is",      "read", "again", "where", "seventy", "lines",
                                 "begin",  "and",     "end", "quite",  "often", "wrapped"};
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < lines; ++i) {
    std::string line = next() % 7 == 0 ? "\t" : "";
    for (uint32_t w = next() % 9; w > 0; --w) line += std::string(kWords[next() % 20]) + " ";
    line += std::to_string(i);
    out << line << "\r\n";
  }
}

void makeOld(const fs::path& p) {
  const time_t old = ::time(nullptr) - 60;
  timespec times[2] = {{old, 0}, {old, 0}};
  ::utimensat(AT_FDCWD, p.c_str(), times, 0);
}

// C: is a fresh folder; C:\MANY holds the siblings and WORK, which holds
// BIG.TXT; the program has loaded it and named OUT.TXT its section file.
struct SectionedFile {
  explicit SectionedFile(int siblings)
      : root(fs::temp_directory_path() / ("veldrix-bench-sections-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root / "many" / "work");
    for (int i = 0; i < siblings; ++i) fs::create_directory(root / "many" / ("veldrix-sibling-" + std::to_string(i)));
    writeVariedText(root / "many" / "work" / "big.txt", kSections * kLinesPerSection);
    makeOld(root / "many");
    makeOld(root);
    machine::PcSettings settings;
    settings.dos.drives = {machine::DriveSetting{'C', root.string()}};
    settings.dos.startDirectory = root.string();
    f = std::make_unique<ProgramFixture>(machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}, settings);
    commands::startUp(f->program);
    f->host.type("C:\\MANY\\WORK\\OUT.TXT").enter();
    ProgramFixture::runStep([&] { files::loadTextFile(f->program, "C:\\MANY\\WORK\\BIG.TXT"); });
  }
  ~SectionedFile() {
    f.reset();
    fs::remove_all(root);
  }

  void nextSection() {
    f->host.alt('g');
    f->resume();
  }

  fs::path root;
  std::unique_ptr<ProgramFixture> f;
};

void BM_NextSection(benchmark::State& state) {
  const int from = int(state.range(0));
  const bool busy = state.range(2) != 0;
  SectionedFile d(int(state.range(1)));
  core::Program& p = d.f->program;
  machine::Machine& m = d.f->pc.machine;
  machine::DosFileSystem& dosFs = d.f->pc.dos.fileSystem();
  if (!core::loadState(p).sectioned()) state.SkipWithError("the file was not loaded in sections");
  for (int i = 1; i < from; ++i) d.nextSection();
  uint64_t calls = 0, reads = 0, namings = 0;
  int next = 0;
  for (auto _ : state) {
    if (busy) {
      // Another program's file comes and goes beside the siblings; with
      // busy 2 the next one stays, so the folder holds other names.
      std::ofstream(d.root / "many" / ("other-program-" + std::to_string(next) + ".tmp")) << "x";
      if (state.range(2) == 1) fs::remove(d.root / "many" / ("other-program-" + std::to_string(next) + ".tmp"));
      ++next;
    }
    const uint64_t callsBefore = m.interruptCount(0x21), readsBefore = dosFs.directoryReads(),
                   namingsBefore = dosFs.directoryNamings();
    const auto start = std::chrono::steady_clock::now();
    d.nextSection();
    const auto took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    calls += m.interruptCount(0x21) - callsBefore;
    reads += dosFs.directoryReads() - readsBefore;
    namings += dosFs.directoryNamings() - namingsBefore;
  }
  if (p.text.line(1).find(std::to_string((from - 1 + kIterations) * kLinesPerSection)) == std::string_view::npos)
    state.SkipWithError("the sections did not follow each other");
  state.counters["dos_calls"] = benchmark::Counter(double(calls), benchmark::Counter::kAvgIterations);
  state.counters["directory_reads"] = benchmark::Counter(double(reads), benchmark::Counter::kAvgIterations);
  state.counters["directory_namings"] = benchmark::Counter(double(namings), benchmark::Counter::kAvgIterations);
  state.counters["section_file_kb"] = double(fs::file_size(d.root / "many" / "work" / "out.txt")) / 1024.0;
}
BENCHMARK(BM_NextSection)
    ->ArgNames({"from", "siblings", "busy"})
    ->Args({1, 400, 0})
    ->Args({70, 400, 0})
    ->Args({1, 400, 1})
    ->Args({70, 400, 1})
    ->Args({70, 400, 2})
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
