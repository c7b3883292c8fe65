#include "host/terminal/key_handover.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "host/terminal/cp437.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/pc.h"

namespace host::terminal {

namespace {

namespace bda = machine::bda;

constexpr uint8_t kEnter = 13;
constexpr std::string_view kBatchCommand = "vx-temp";
constexpr std::string_view kBatchFile = "vx-temp.bat";

// The characters of the waiting keys up to Enter (extended keys have none).
std::string waitingText(machine::Memory& mem, bool& entered) {
  uint16_t head = mem.read16(bda::kSegment, bda::kKeyBufferHead);
  const uint16_t tail = mem.read16(bda::kSegment, bda::kKeyBufferTail);
  std::string text;
  entered = false;
  while (head != tail) {
    const uint8_t c = mem.read8(bda::kSegment, head);
    head = uint16_t(head + 2 >= bda::kKeyBufferEnd ? bda::kKeyBufferStart : head + 2);
    if (c == kEnter) {
      entered = true;
      break;
    }
    if (c != 0) text += char(c);
  }
  return text;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool typeInto(int fd, std::string_view bytes) {
  for (char c : bytes)
    if (ioctl(fd, TIOCSTI, &c) != 0) return false;
  return true;
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(size_t(n));
  }
}

}  // namespace

std::string shellWord(const std::string& text) {
  std::string word = "'";
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

std::optional<PendingCommand> pendingCommand(machine::Pc& pc) {
  PendingCommand command;
  const std::string text = waitingText(pc.machine.memory(), command.entered);
  if (text.empty() && !command.entered) return std::nullopt;
  if (command.entered && sameIgnoringCase(text, kBatchCommand)) {
    machine::ResolvedPath batch = pc.dos.fileSystem().resolve(kBatchFile);
    if (batch.error == 0 && batch.exists && !batch.directory) {
      command.line = "tr -d '\\r' < " + shellWord(batch.hostPath) + " | sh";
      return command;
    }
  }
  for (char c : text) {
    const uint8_t code = uint8_t(c);
    if (code < 0x20 || code == 0x7F) command.printable = false;
    if (code < 0x80 && command.printable)
      command.line += c;
    else
      appendUtf8(command.line, glyphOf(code));
  }
  return command;
}

HandOverWay handOver(const PendingCommand& command, bool printOnly, int inputFd, int outputFd) {
  const std::string typed = command.line + (command.entered ? "\n" : "");
  // A refused first character leaves nothing typed; then the line is shown instead.
  if (!printOnly && command.printable && isatty(inputFd) && typeInto(inputFd, typed)) return HandOverWay::Typed;
  writeAll(outputFd, command.line + "\n");
  return HandOverWay::Printed;
}

}  // namespace host::terminal
