// One pop-up plus pop-down of the resident program with its full image,
// swapped through EMS and through the two swap files, against a plain copy
// of the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "kernel/interrupted_program.h"
#include "kernel/kernel_fixture.h"
#include "pc/abi/bios_data_area.h"

namespace {

using testing_support::InterruptedProgram;
using testing_support::KernelRig;
namespace bda = machine::bda;

struct Resident {
  std::unique_ptr<KernelRig> rig;
  std::unique_ptr<InterruptedProgram> shell;
};

// A resident program that goes back to sleep at every wake-up, over an
// interrupted program that owns the memory at the region's addresses.
Resident goResident(bool disk) {
  KernelRig::Options o;
  o.swapDrive = disk;
  Resident r{std::make_unique<KernelRig>(o), nullptr};
  KernelRig& rig = *r.rig;
  rig.goResident({.screenOption = kernel::kNoRetraceWait, .beforeInstall = [&rig, disk] {
                    if (!disk) return;
                    auto& dir = rig.program.data.get<kernel::SwapDirectoryText>().path;
                    dir = "D:\\";
                    auto& b = rig.program.data.get<kernel::KernelCallBlock>();
                    b = {kernel::UseDiskSwap, 0, int16_t(kernel::dataSegmentOffset(rig.program, &dir)), 0};
                    kernel::kernelCall(rig.program);
                  }});
  r.shell = std::make_unique<InterruptedProgram>(rig.pc);
  r.shell->start();
  r.shell->writePattern();
  // The quiet second after installation.
  for (int i = 0; i < 18; ++i) rig.pc.machine.raiseIrq(0);
  return r;
}

// An external request and one timer tick: the kernel pops up from the
// tick, the program goes straight back to sleep, the tick returns.
void popUpAndDown(KernelRig& rig) {
  rig.memory().write16(bda::kSegment, bda::kKeyBufferLastSlot, 0xFFFF);
  rig.pc.machine.raiseIrq(0);
}

void runCycles(benchmark::State& state, bool disk) {
  Resident r = goResident(disk);
  KernelRig& rig = *r.rig;
  size_t before = rig.wakes.size();
  for (auto _ : state) popUpAndDown(rig);
  if (rig.wakes.size() - before != size_t(state.iterations())) state.SkipWithError("a pop-up did not happen");
  if (r.shell->patternBroken()) state.SkipWithError("the interrupted program's memory changed");
  state.SetBytesProcessed(int64_t(state.iterations()) * rig.state().regionParagraphs * 16);
  state.counters["region_bytes"] = double(rig.state().regionParagraphs) * 16;
}

void BM_PopUpAndDownEms(benchmark::State& state) { runCycles(state, false); }
void BM_PopUpAndDownDisk(benchmark::State& state) { runCycles(state, true); }

// The floor: one copy of as many bytes as the EMS region holds.
void BM_PlainCopyOfTheRegion(benchmark::State& state) {
  const size_t bytes = size_t(11290) * 16;
  std::vector<uint8_t> from(bytes, 0x5A), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

BENCHMARK(BM_PopUpAndDownEms);
BENCHMARK(BM_PopUpAndDownDisk);
BENCHMARK(BM_PlainCopyOfTheRegion);

}  // namespace

BENCHMARK_MAIN();
