// One alarm delivery cycle of the resident program on the scripted PC: the
// kernel wakes it for a due note, the note is drawn and rings, a key stops
// it, the program arms the note again and goes back to sleep; then the
// interrupted program reads its next key.  With EMS and with swap files.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/alarm_queue.h"
#include "commands/program_start.h"
#include "kernel/interrupted_program.h"
#include "kernel/kernel_fixture.h"
#include "pc/abi/dos_memory_map.h"
#include "tools/popup/arm_next_alarm.h"
#include "tools/popup/go_to_sleep.h"

namespace {

using testing_support::InterruptedProgram;
using testing_support::KernelRig;

void armDueNote(core::Program& p) {
  core::alarmQueue(p).setSlot(1, "12/22 10:00 Benchmark");
  popup::armNextAlarm(p);
}

void runCycles(benchmark::State& state, bool disk) {
  KernelRig::Options o;
  o.swapDrive = true;
  if (disk) o.emsPages = 0;
  auto rig = std::make_unique<KernelRig>(o);
  core::Program& p = rig->program;
  // Resident by the command line: /M, or /S=D:\ for the swap files on D:.
  const std::string tail = disk ? "/S=D:\\" : "/M";
  machine::Memory& m = rig->memory();
  m.write8(rig->psp, machine::psp::kCommandTail, uint8_t(tail.size()));
  for (size_t i = 0; i < tail.size(); ++i) m.write8(rig->psp, uint16_t(machine::psp::kCommandTail + 1 + i), uint8_t(tail[i]));
  m.write8(rig->psp, uint16_t(machine::psp::kCommandTail + 1 + tail.size()), '\r');
  rig->start([&] {
    armDueNote(p);
    commands::startUp(p);  // installs; back here at every delivered note
    for (;;) {
      armDueNote(p);
      popup::goToSleep(p);
    }
  });
  InterruptedProgram shell(rig->pc);
  shell.start();
  shell.writePattern();
  machine::Ports& ports = rig->pc.machine.ports();
  // The first note comes after the quiet second that follows installation.
  rig->host.wait(1500).type("k").wait(5).type("z");
  if (shell.readKey() != 'z') state.SkipWithError("the first note did not come");
  int64_t rung = 0;
  for (auto _ : state) {
    ports.clearTones();
    rig->host.wait(60).type("k").wait(5).type("z");
    if (shell.readKey() != 'z') state.SkipWithError("the stopping key reached the interrupted program");
    rung += int64_t(ports.tones().size());
  }
  if (rung < int64_t(state.iterations())) state.SkipWithError("a note did not ring");
  if (shell.patternBroken()) state.SkipWithError("the interrupted program's memory changed");
  state.counters["tones_per_cycle"] = double(rung) / double(state.iterations());
}

void BM_AlarmDeliveryCycleEms(benchmark::State& state) { runCycles(state, false); }
void BM_AlarmDeliveryCycleDisk(benchmark::State& state) { runCycles(state, true); }

BENCHMARK(BM_AlarmDeliveryCycleEms);
BENCHMARK(BM_AlarmDeliveryCycleDisk);

}  // namespace

BENCHMARK_MAIN();
