#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "kernel/handler_addresses.h"
#include "kernel/kernel_state.h"
#include "kernel/memory_layout.h"
#include "kernel/stack_switch.h"

namespace core { struct Program; }
namespace machine {
class Machine;
struct Registers;
}  // namespace machine

namespace kernel {

struct KernelCallBlock;

struct KernelSettings {
  // The size of the program logic's code, which fixes where the data
  // segment lies above the PSP.
  uint16_t codeParagraphs = MemoryLayout::kDefaultCodeParagraphs;
  size_t programStackBytes = StackSwitch::kDefaultStackBytes;
};

// The resident kernel of the program on the simulated PC.  Its handlers
// live at ROM addresses of the machine; everything it knows lives in
// KernelState, in the resident part of the program's memory block.
//
// The program logic runs on a stack of its own (see StackSwitch); the
// interrupted program (the host's event loop, a test's script) on the
// process's stack.  Activate switches from the program logic to the
// interrupted program; a pop-up, run from the timer or DOS-idle hook on the
// interrupted program's stack, switches back, so that Activate returns
// there; the next Activate switches again and the hook that popped up
// returns to the interrupted program.  The machine's interrupt flag is the
// machine's, not a stack's: each switch leaves it as the side resumed had it.
//
// Starting a program under the kernel:
//
//   uint16_t psp = pc.dos.loadProgram("C:\\VELDRIX.EXE", commandTail);
//   kernel::ResidentKernel k(pc.machine);
//   core::Program program(platform, k.layoutFor(psp).dataSegment());
//   k.kernelStart(program, [&] { editor::startUp(program); editor::mainLoop(program); });
//   // Back here once the program has gone resident: run the interrupted
//   // program (the host's console bridge); Activate returns inside it.
class ResidentKernel {
 public:
  explicit ResidentKernel(machine::Machine& m, KernelSettings settings = {});
  ~ResidentKernel();
  ResidentKernel(const ResidentKernel&) = delete;
  ResidentKernel& operator=(const ResidentKernel&) = delete;

  // The memory of a program DOS loaded at psp: where its data segment goes
  // (construct core::Program there before kernelStart).
  MemoryLayout layoutFor(uint16_t psp) const;

  // The program's entry point, as the current DOS process: the start-up
  // checks, then programLogic on its own stack.  Returns when the program
  // has gone resident (DOS is back at its prompt: the caller now runs the
  // interrupted program).  Throws machine::ProgramExit when the program
  // ends instead, and whatever else ended the program logic.
  void kernelStart(core::Program& program, std::function<void()> programLogic);

  // For hosts and tests.
  const MemoryLayout& layout() const { return layout_; }
  KernelState& state();
  const HandlerAddresses& handlers() const { return handlers_; }
  bool programAwake() const { return stacks_.onProgramSide(); }

 private:
  void registerHandlers();
  // The program logic's entries.
  void onKernelCall(machine::Registers& r);
  void activate(machine::Registers& r, KernelCallBlock& block);
  void onArmAlarm(machine::Registers& r);
  void onDisarmAlarm(machine::Registers& r);
  // The hooks of the sleeping kernel.
  void onKeyboard(machine::Registers& r);
  void onTimerTick(machine::Registers& r);
  void onDosIdle(machine::Registers& r);
  void onDiskCall(machine::FarPtr KernelState::*previous, machine::Registers& r);
  void onDosCall(machine::Registers& r);
  void onBreak(machine::Registers& r);

  // The kernel's wake deadline for a sleeping host: every tick while the
  // timer hook counts or a pop-up waits, the alarm's minute when armed.
  int64_t nextWakeMs();
  void requestPopUp(uint8_t reason);
  bool mayPopUp() const;
  uint8_t inDosCount() const;
  void popUp(machine::Registers& r);
  [[noreturn]] void programEnded();

  machine::Machine& m_;
  KernelSettings settings_;
  MemoryLayout layout_;
  KernelState* state_ = nullptr;
  HandlerAddresses handlers_;
  StackSwitch stacks_;
  int deadlineId_ = 0;
};

}  // namespace kernel
