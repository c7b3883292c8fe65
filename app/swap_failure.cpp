/*
 * Saves the user's text after a failed disk swap by making memory whole first, since the emergency
 * copy is taken from there; when the region cannot be refilled, no copy is written.
 */
#include "app/swap_failure.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "app/emergency_copy.h"
#include "kernel/kernel_state.h"
#include "pc/dos/dos_file_system.h"
#include "pc/pc.h"

namespace app {

namespace {

// The image file's bytes back at the region's addresses; false when the
// file cannot give the whole region.
bool readImageBack(machine::Pc& pc, const kernel::KernelState& s) {
  machine::DosFileSystem& fs = pc.dos.fileSystem();
  machine::ResolvedPath r = fs.resolve(s.imageFileName);
  // The resolved name need not exist: the file is looked up among those held open, so a removed
  // name still works.
  int fd = r.error == 0 ? fs.privateFiles().heldFile(r.hostPath) : -1;
  if (fd < 0) return false;
  std::vector<uint8_t> image(size_t(s.regionParagraphs) * 16);
  size_t done = 0;
  while (done < image.size()) {
    ssize_t n = pread(fd, image.data() + done, image.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before the region was full.
    if (n <= 0) return false;
    done += size_t(n);
  }
  // Copied only once complete, so a failed read leaves the region untouched.
  pc.machine.memory().copyIn(machine::Memory::linear(s.regionStart, 0), image.data(), image.size());
  return true;
}

}  // namespace

std::optional<std::string> rescueAfterSwapFailure(machine::Pc& pc, kernel::KernelState& s, core::Program& program,
                                                  const char* home) {
  if (s.swapMedium == kernel::SwapMedium::Disk && !s.imageInRegion && !readImageBack(pc, s)) return std::nullopt;
  return writeEmergencyCopy(program, pc.dos, home);
}

std::string swapFailureMessage() {
  return "Error during swap with expanded memory or disk file.\nAttempting to terminate process.\n";
}

}  // namespace app
