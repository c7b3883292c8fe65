#include "app/emergency_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/editor_state.h"
#include "core/program.h"
#include "core/text_buffer.h"
#include "charset/text_setting.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_file_system.h"

namespace app {

namespace {

constexpr char kSuffix[] = ".save";
constexpr char kNoFileName[] = "veldrix";
constexpr int kMostNumbers = 1000;

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return fsync(fd) == 0;
}

// Creates base + ".save" (or base + "-N.save") in dir, never over a file.
std::optional<std::string> createBeside(const std::string& dir, const std::string& base, const std::string& text) {
  for (int n = 0; n < kMostNumbers; ++n) {
    std::string path = dir + "/" + base + (n ? "-" + std::to_string(n) : "") + kSuffix;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    bool ok = writeAll(fd, text);
    close(fd);
    if (ok) return path;
    unlink(path.c_str());
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string emergencyText(core::Program& program, const charset::TextSetting& setting) {
  const auto& text = program.data.get<core::TextBuffer>();
  const charset::FileForm form = charset::newTextForm(setting);
  std::string out;
  for (int i = 1; i <= text.lineCount && i <= core::TextBuffer::maxLines; ++i) {
    std::string_view line = text.line(i);
    size_t used = line.find_last_not_of(' ');
    if (used != std::string_view::npos) charset::appendEncoded(out, line.substr(0, used + 1), form.encoding);
    out += charset::lineEndBytes(form.lineEnd);
  }
  return out;
}

std::optional<std::string> writeEmergencyCopy(core::Program& program, machine::Dos& dos, const char* home) {
  const auto& state = program.data.get<core::EditorState>();
  if (!state.fileChanged && !state.lineDirty) return std::nullopt;
  std::string text = emergencyText(program, dos.settings().text);
  machine::DosFileSystem& fs = dos.fileSystem();
  if (!state.fileName.view().empty()) {
    machine::ResolvedPath r = fs.resolve(state.fileName.view());
    if (r.error == 0 && !r.hostParent.empty()) {
      std::string base = std::filesystem::path(r.hostPath).filename().string();
      if (auto path = createBeside(r.hostParent, base, text)) return path;
    }
  }
  if (home && *home) return createBeside(home, kNoFileName, text);
  return std::nullopt;
}

}  // namespace app
