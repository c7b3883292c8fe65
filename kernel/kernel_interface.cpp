#include "kernel/kernel_interface.h"

#include <stdexcept>

#include "core/program.h"
#include "pc/hardware/memory.h"

namespace kernel {

namespace {

void farCall(core::Program& p, machine::FarPtr entry, const void* argument) {
  p.platform.kernel.call(entry, p.data.segment(), dataSegmentOffset(p, argument));
}

}  // namespace

uint16_t dataSegmentOffset(core::Program& p, const void* object) {
  const uint8_t* base = p.platform.memory().at(p.data.segment(), 0);
  const uint8_t* at = static_cast<const uint8_t*>(object);
  if (at < base || at >= base + core::DataSegment::kSize)
    throw std::logic_error("kernel arguments live in the data segment");
  return uint16_t(at - base);
}

void kernelCall(core::Program& p) { kernelCall(p, p.data.get<KernelCallBlock>()); }

void kernelCall(core::Program& p, KernelCallBlock& block) {
  farCall(p, p.data.get<KernelEntries>().call, &block);
}

void armAlarm(core::Program& p, const AlarmSetting& alarm) {
  AlarmSetting& passed = p.data.get<AlarmSetting>();
  passed = alarm;
  farCall(p, p.data.get<KernelEntries>().arm, &passed);
}

void disarmAlarm(core::Program& p) {
  farCall(p, p.data.get<KernelEntries>().disarm, &p.data.get<KernelCallBlock>());
}

}  // namespace kernel
