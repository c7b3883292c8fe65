// DOS paths looked up on a drive over a temporary host directory that
// holds long names, names of devices, and symbolic links inside and out.
// Input: lines, each a path to resolve or, after "cd ", one to change to.
// Whatever the path, the host path given never leaves the drive's root,
// an existing entry's real path is inside it, and the current directory
// stays a directory of the drive that DOS can report.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "pc/dos/dos_file_system.h"
#include "pc/dos/short_names.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kTarget = "drive resolve";

// The drive, made once per run and removed at its end.
struct Drive {
  fs::path base, root, outside;
  Drive() {
    std::string pattern = (fs::temp_directory_path() / "veldrix-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    base = fs::canonical(pattern);
    root = base / "drive";
    outside = base / "outside";
    fs::create_directories(root / "sub" / "deeper");
    fs::create_directories(root / "Long Directory Name" / "x");
    fs::create_directories(outside);
    for (const char* f : {"a.txt", "nul.txt", "con", "readme.markdown", "sub/b.txt", "sub/deeper/c.txt",
                          "Long Directory Name/notes for today.txt", ".hidden"})
      std::ofstream(root / f) << "x";
    std::ofstream(outside / "secret.txt") << "x";
    fs::create_directory_symlink(outside, root / "out");
    fs::create_directory_symlink("..", root / "sub" / "up");
    fs::create_directory_symlink("../..", root / "sub" / "upup");
    fs::create_directory_symlink("sub", root / "in");
    fs::create_symlink("../outside/secret.txt", root / "secret.txt");
    fs::create_symlink("loop", root / "loop");
  }
  ~Drive() {
    std::error_code ignored;
    fs::remove_all(base, ignored);
  }
};

Drive& drive() {
  static Drive d;
  return d;
}

bool within(const std::string& path, const std::string& root) {
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

void checkResolved(machine::DosFileSystem& dos, std::string_view text, const std::string& root) {
  machine::ResolvedPath r = dos.resolve(text);
  if (r.error) return;
  if (!within(r.hostParent, root)) fuzz::fail(kTarget, "the parent lies outside the drive", text);
  if (!within(r.hostPath, root)) fuzz::fail(kTarget, "the host path lies outside the drive", text);
  if (r.hostPath.find("/../") != std::string::npos || r.hostPath.find("/./") != std::string::npos ||
      r.hostPath.ends_with("/..") || r.hostPath.ends_with("/."))
    fuzz::fail(kTarget, "a host path goes through . or ..", text);
  if (r.root) return;
  if (r.exists) {
    std::error_code e;
    fs::path real = fs::canonical(r.hostPath, e);
    if (e || !within(real.string(), root)) fuzz::fail(kTarget, "an entry that leads outside the drive", text);
    if (!machine::shortnames::isShortName(r.shortName)) fuzz::fail(kTarget, "an entry without an 8.3 name", text);
  } else if (r.newNameError == 0) {
    // A new name is made in lower case when it is an 8.3 name, or as
    // typed when it is a long one.
    std::string name = fs::path(r.hostPath).filename().string();
    if (!machine::shortnames::isLongName(name) &&
        (!machine::shortnames::isShortName(name) || machine::shortnames::lower(name) != name))
      fuzz::fail(kTarget, "a new name that is neither a lower-case 8.3 name nor a long name", text);
    if (r.hostParent + "/" + name != r.hostPath) fuzz::fail(kTarget, "a new entry not in its parent", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Drive& d = drive();
  const std::string roots[] = {d.root.string(), (d.root / "sub").string()};
  // One file system for the run (its aliases stay, as while a machine
  // runs); each input starts at the roots.
  static machine::DosFileSystem dos = [&] {
    machine::DosSettings settings;
    settings.drives = {machine::DriveSetting{'C', roots[0]}, machine::DriveSetting{'D', roots[1]}};
    settings.startDirectory = roots[0];
    machine::DosFileSystem fresh(settings);
    fresh.start();
    return fresh;
  }();
  dos.changeDirectory("D:\\");
  dos.changeDirectory("C:\\");
  dos.setCurrentDrive(2);

  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    size_t cut = text.find('\n');
    std::string_view line = text.substr(0, cut);
    if (line.starts_with("cd ")) {
      dos.changeDirectory(line.substr(3));
      for (uint8_t n : {uint8_t(2), uint8_t(3)})
        if (dos.currentDirectory(n).size() >= machine::DosFileSystem::kDirectoryTextLimit)
          fuzz::fail(kTarget, "a current directory DOS cannot report", line);
      machine::ResolvedPath here = dos.resolve(".");
      if (here.error || !here.directory || !within(here.hostPath, roots[dos.currentDrive() - 2]))
        fuzz::fail(kTarget, "the current directory is no directory of the drive", line);
    } else {
      machine::ResolvedPath r = dos.resolve(line);
      if (!r.error && r.drive != 2 && r.drive != 3) fuzz::fail(kTarget, "a path on a drive that is not there", line);
      checkResolved(dos, line, roots[r.drive == 3 ? 1 : 0]);
    }
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return 0;
}
