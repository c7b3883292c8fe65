// The resident host's work per byte of a shell's pouring output, without
// the pseudo-terminals: the emulator (libvterm's parser and state feeding
// the screen grid, the lines that scroll off kept), the mode watcher, and
// the frames drawn while it pours (screen and scrolled-off lines).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>

#include "host/shell/emulator.h"
#include "host/shell/shell_modes.h"
#include "host/shell/shell_renderer.h"

namespace {

// Lines of varied length from a fixed seed as a pty hands them over (CR
// LF), some coloured and some with characters outside ASCII.
std::string pouringText(size_t bytes) {
  static constexpr std::string_view kWords[] = {"the", "a",     "of",   "and",    "to",    "in",   "is",
                                                "it",  "that",  "was",  "for",    "water", "than", "call",
                                                "first", "who", "may",  "sentence", "great", "think", "say"};
  std::mt19937 rng(26);
  std::string out;
  while (out.size() < bytes) {
    size_t target = 3 + rng() % 77;
    std::string line = rng() % 8 == 0 ? "    " : "";
    while (line.size() < target) line += std::string(kWords[rng() % std::size(kWords)]) + ' ';
    line.resize(target);
    int roll = int(rng() % 100);
    if (roll < 8) line.clear();
    else if (roll < 23) line = "\x1b[3" + std::to_string(1 + rng() % 7) + 'm' + line + "\x1b[0m";
    else if (roll < 28) line = line.substr(0, 70) + " \u2500\u20ac";
    out += line + "\r\n";
  }
  return out;
}

constexpr size_t kTextBytes = size_t(4) << 20;
constexpr size_t kReadBytes = 65536;

void writeInReads(shell::Emulator& e, shell::ModeWatcher& modes, std::string_view text) {
  for (size_t at = 0; at < text.size(); at += kReadBytes) {
    std::string_view read = text.substr(at, kReadBytes);
    e.write(read);
    modes.write(read);
  }
}

// The emulator and the mode watcher fed what a pty gives in 64 KB reads.
void BM_EmulatorPouring(benchmark::State& state) {
  const std::string text = pouringText(kTextBytes);
  shell::Emulator e(25, 80);
  shell::ModeWatcher modes;
  for (auto _ : state) {
    writeInReads(e, modes, text);
    e.forgetScrolledOff();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_EmulatorPouring)->Unit(benchmark::kMillisecond);

// The same with a frame on the terminal's main screen every 3 MB (the
// paced frame of a pour at about 30 MB/s): the screen and the last lines
// that scrolled off.
void BM_PouringWithFrames(benchmark::State& state) {
  const std::string text = pouringText(kTextBytes);
  constexpr size_t kFrameBytes = size_t(3) << 20;
  shell::Emulator e(25, 80);
  shell::ModeWatcher modes;
  shell::ShellRenderer renderer;
  shell::ShellFrame frame{25, 80, true, 0, 0};
  size_t written = 0;
  for (auto _ : state) {
    for (size_t at = 0; at < text.size(); at += kFrameBytes) {
      writeInReads(e, modes, std::string_view(text).substr(at, kFrameBytes));
      std::string out = renderer.render(e, frame);
      e.forgetScrolledOff();
      written += out.size();
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  state.counters["terminal bytes per MB"] =
      double(written) / (double(state.iterations()) * double(text.size()) / double(1 << 20));
}
BENCHMARK(BM_PouringWithFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
