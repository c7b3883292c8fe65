#include "host/terminal/key_handover.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "charset/pc_glyphs.h"
#include "charset/utf8.h"
#include "host/terminal/dos_paths_for_shell.h"
#include "host/terminal/waiting_line.h"
#include "pc/pc.h"

namespace host::terminal {

namespace {

constexpr std::string_view kBatchCommand = "vx-temp";
constexpr std::string_view kBatchFile = "vx-temp.bat";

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

// The one line of a batch file, when it has only one.
std::optional<std::string> onlyLine(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::optional<std::string> only;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \r\x1a") == std::string::npos) continue;
    if (only) return std::nullopt;
    only = line;
  }
  return only;
}

}  // namespace

std::optional<PendingCommand> pendingCommand(machine::Pc& pc) {
  PendingCommand command;
  WaitingLine waiting = waitingLine(pc.machine.memory());
  const std::string& text = waiting.text;
  command.entered = waiting.entered;
  if (text.empty() && !command.entered) return std::nullopt;
  machine::DosFileSystem& fs = pc.dos.fileSystem();
  // The shell knows no DOS paths: a program from the file list goes by
  // its host path, typed directly or through the batch file.
  if (command.entered) {
    if (std::optional<std::string> program = shellLineForDosPath(fs, text)) {
      command.line = *program;
      return command;
    }
  }
  if (command.entered && sameIgnoringCase(text, kBatchCommand)) {
    machine::ResolvedPath batch = fs.resolve(kBatchFile);
    if (batch.error == 0 && batch.exists && !batch.directory) {
      std::optional<std::string> only = onlyLine(batch.hostPath);
      std::optional<std::string> program = only ? shellLineForDosPath(fs, *only) : std::nullopt;
      command.line = program ? *program : "tr -d '\\r' < " + quoteForShell(batch.hostPath) + " | sh";
      return command;
    }
  }
  for (char c : text) {
    const uint8_t code = uint8_t(c);
    if (code < 0x20 || code == 0x7F) command.printable = false;
    if (code < 0x80 && command.printable)
      command.line += c;
    else
      charset::appendUtf8(command.line, charset::glyphOf(code));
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
