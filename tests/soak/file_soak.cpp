// The soak: randomized load / edit / save cycles, some of them on a file
// too large for the text (edited in sections), and swap cycles of the
// resident program, with a fault armed at a random point of each: the
// disk filling up after a random number of bytes, the disk write-protected,
// the drive not ready, expanded memory busy or failing.  After every cycle
// each file on the drive holds its old content or the new content the
// cycle meant to write, never a mix, a torn end or a stray file.  Run by
// scripts/soak.sh; prints its figures and fails on a loss.
//
//   soak [--cycles N] [--seed S]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/load_state.h"
#include "core/program.h"
#include "commands/program_start.h"
#include "tools/files/file_load.h"
#include "pc/hardware/event_source.h"
#include "support/program_fixture.h"
#include "swap_soak.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramFixture;
using Files = std::map<std::string, std::string>;

// The faults of the file cycles (expanded memory is the swap cycles' part:
// the program that is not resident never calls it).
enum Fault { kNoFault, kDiskFull, kWriteProtect, kNotReady, kFaultKinds };
const char* const kFaultNames[] = {"none", "disk full", "write-protect", "not ready"};

constexpr int kMaxLines = core::TextBuffer::maxLines;
constexpr size_t kMostFiles = 14;

struct Figures {
  int cycles = 0;
  int faults[kFaultKinds] = {};
  int saved = 0, refused = 0, sectioned = 0;
  long filesChecked = 0;
  int lost = 0;
};

Files snapshot(const fs::path& dir) {
  Files files;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

void writeHostFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string numbered(int lines, const std::string& word) {
  std::string s;
  for (int i = 1; i <= lines; ++i) s += word + " line " + std::to_string(i) + "\r\n";
  return s;
}

bool wholeLines(const std::string& s) { return s.empty() || (s.size() >= 2 && s.ends_with("\r\n")); }

std::set<std::string> linesOf(const std::string& s) {
  std::set<std::string> lines;
  for (size_t at = 0; at < s.size();) {
    size_t end = s.find("\r\n", at);
    if (end == std::string::npos) end = s.size();
    lines.insert(s.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// What the save step writes for the text: each line without its trailing
// blanks, followed by CR LF.
std::string written(const core::TextBuffer& t) {
  std::string s;
  for (int n = 1; n <= t.lineCount; ++n) {
    std::string_view l = t.line(n);
    while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
    s.append(l);
    s += "\r\n";
  }
  return s;
}

std::string lowerName(std::string dosPath) {
  std::string name = dosPath.substr(dosPath.rfind('\\') + 1);
  for (char& c : name) c = char(std::tolower(uint8_t(c)));
  return name;
}

class Soak {
 public:
  Soak(fs::path dir, std::mt19937& rng) : dir_(std::move(dir)), rng_(rng) {
    fs::create_directories(dir_);
    for (int i = 1; i <= 4; ++i) writeHostFile(dir_ / ("small" + std::to_string(i) + ".txt"), numbered(10 * i, "small"));
    writeHostFile(dir_ / "big.txt", numbered(620, "big"));
  }

  void cycle() {
    trimDrive();
    const Files before = snapshot(dir_);
    ++figures_.cycles;

    machine::PcSettings settings;
    settings.dos.drives = {machine::DriveSetting{'C', dir_.string()}};
    settings.dos.startDirectory = dir_.string();
    ProgramFixture f(machine::DateTime{2026, 12, 22, 10, 0, 0, 0, 2}, settings);
    core::Program& p = f.program;
    run([&] { commands::startUp(p); });

    const Fault fault = Fault(pick(kFaultKinds));
    ++figures_.faults[fault];
    const bool armBeforeLoad = pick(4) == 0;
    if (armBeforeLoad) arm(f, fault);

    // Load an existing file (big.txt is edited in sections) or start a
    // new text.
    std::vector<std::string> names;
    for (const auto& [name, bytes] : before)
      if (name.ends_with(".txt")) names.push_back(name);
    std::string section;
    std::set<std::string> sourceLines;
    if (!names.empty() && pick(5) != 0) {
      const std::string name = names[pick(names.size())];
      sourceLines = linesOf(before.at(name));
      section = "SEC" + std::to_string(pick(3)) + ".TXT";
      f.host.type(section + "\r").type("y");
      run([&] { files::loadTextFile(p, "C:\\" + upper(name)); });
      f.host.discardScript();
    }
    const bool sectioned = core::loadState(p).sectioned();
    if (sectioned) ++figures_.sectioned;
    if (!sectioned) section.clear();

    edit(p);
    // Sometimes saved under another name, new or existing.
    if (p.editor.fileName.empty() || pick(4) == 0) {
      std::string other = "NEW" + std::to_string(pick(6)) + ".TXT";
      if (pick(2) && !names.empty()) other = upper(names[pick(names.size())]);
      if (other == "BIG.TXT") other = "SMALL1.TXT";
      if (!sectioned) p.editor.fileName = "C:\\" + other;
    }
    const std::string expected = written(p.text);

    if (!armBeforeLoad) arm(f, fault);
    // Alt-X through the main loop, as a user saves: "Save file as" yes,
    // "Exit?" no; an error message or a question answered at random.
    const char* const answers[] = {"n", "\x1b", "\r", "y", "N"};
    f.host.alt('x').type("yn");
    for (int i = 0; i < 3; ++i) f.host.type(answers[pick(std::size(answers))]);
    f.resume();
    const Files after = snapshot(dir_);
    if (std::any_of(after.begin(), after.end(), [&](const auto& file) { return file.second == expected; }))
      ++figures_.saved;
    else
      ++figures_.refused;
    check(before, after, expected, section, sourceLines);
  }

  const Figures& figures() const { return figures_; }

 private:
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  static std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(uint8_t(c)));
    return s;
  }

  // One step of the program; false when it did not come back by itself
  // (the script ran out at a question, or the program ended).
  static bool run(const std::function<void()>& step) {
    try {
      step();
      return true;
    } catch (const testing_support::ScriptFinished&) {
    } catch (const machine::ProgramExit&) {
    }
    return false;
  }

  void arm(ProgramFixture& f, Fault fault) {
    machine::DriveSetting& d = *f.pc.dos.fileSystem().driveSetting(2);
    switch (fault) {
      case kNoFault:
      case kFaultKinds: break;
      case kDiskFull: d.fullAfterBytes = pick(12000); break;
      case kWriteProtect: d.readOnly = true; break;
      case kNotReady: d.notReady = true; break;
    }
  }

  void edit(core::Program& p) {
    core::TextBuffer& t = p.text;
    editLines_.clear();
    int changes = int(1 + pick(6));
    for (int i = 0; i < changes; ++i) {
      int n = int(1 + pick(size_t(std::min<int>(t.lineCount + 1, kMaxLines))));
      std::string text = "edit " + std::to_string(figures_.cycles) + "." + std::to_string(i) + std::string(pick(40), '-');
      t.setLine(n, text);
      editLines_.insert(text);
      if (n > t.lineCount) t.lineCount = int16_t(n);
    }
    p.editor.fileChanged = true;
  }

  // Old content, or the text the cycle saved (under whatever name the
  // user gave in a dialogue); a section file holds whole lines, each one
  // of its source or of the edit.
  void check(const Files& before, const Files& after, const std::string& expected, const std::string& section,
             const std::set<std::string>& sourceLines) {
    std::set<std::string> names;
    for (const auto& [n, b] : before) names.insert(n);
    for (const auto& [n, b] : after) names.insert(n);
    const std::string sectionName = lowerName(section);
    for (const std::string& n : names) {
      ++figures_.filesChecked;
      auto was = before.find(n);
      auto now = after.find(n);
      if (now == after.end()) {
        lose(n, "is gone");
        continue;
      }
      const std::string& bytes = now->second;
      if (was != before.end() && bytes == was->second) continue;
      if (bytes == expected) continue;
      if (!section.empty() && n == sectionName && wholeLines(bytes)) {
        auto lines = linesOf(bytes);
        if (std::all_of(lines.begin(), lines.end(),
                        [&](const std::string& l) { return sourceLines.count(l) || editLines_.count(l); }))
          continue;
      }
      // An emergency copy of the text the program could not save.
      if (n.ends_with(".save") && was == before.end() && wholeLines(bytes)) continue;
      lose(n, was == before.end() ? "appeared, and is no file the cycle wrote"
                                  : "holds neither its old nor its new content");
    }
  }

  void lose(const std::string& name, const char* what) {
    ++figures_.lost;
    std::fprintf(stderr, "cycle %d: %s %s\n", figures_.cycles, name.c_str(), what);
  }

  // Keeps the drive to a few files: the names the cycles made go again,
  // and the file edited in sections stays too large for the text.
  void trimDrive() {
    if (linesOf(snapshot(dir_)["big.txt"]).size() < 600) writeHostFile(dir_ / "big.txt", numbered(620, "big"));
    std::vector<fs::path> made;
    for (const auto& e : fs::directory_iterator(dir_)) {
      std::string n = e.path().filename().string();
      if (!n.starts_with("small") && n != "big.txt") made.push_back(e.path());
    }
    std::sort(made.begin(), made.end());
    while (made.size() + 5 > kMostFiles) {
      size_t i = pick(made.size());
      fs::remove_all(made[i]);
      made.erase(made.begin() + long(i));
    }
  }

  fs::path dir_;
  std::mt19937& rng_;
  Figures figures_;
  std::set<std::string> editLines_;
};

}  // namespace

int main(int argc, char** argv) {
  int cycles = 1000;
  uint32_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--cycles") cycles = std::atoi(argv[i + 1]);
    else if (a == "--seed") seed = uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
    else {
      std::fprintf(stderr, "usage: soak [--cycles N] [--seed S]\n");
      return 2;
    }
  }
  std::string pattern = (fs::temp_directory_path() / "veldrix-soak-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("soak: no temporary directory");
    return 2;
  }
  Figures figures;
  soak::SwapFigures swaps;
  std::mt19937 rng(seed);
  {
    // One cycle in four swaps the resident program; the others work on
    // the files.
    Soak files(fs::path(pattern) / "drive", rng);
    for (int i = 0; i < cycles; ++i) {
      if (std::uniform_int_distribution<int>(0, 3)(rng) == 0)
        soak::runSwapCycles(1, rng, swaps);
      else
        files.cycle();
    }
    figures = files.figures();
  }
  std::error_code ignored;
  fs::remove_all(pattern, ignored);

  std::printf("soak: %d cycles (seed %u): %d on files, %d swapping\n", figures.cycles + swaps.cycles, seed,
              figures.cycles, swaps.cycles);
  std::printf("soak: files: %d saved, %d stopped by a fault or a question, %d in sections\n", figures.saved,
              figures.refused, figures.sectioned);
  std::printf("soak: file faults injected:");
  int injected = 0;
  for (int k = kDiskFull; k < kFaultKinds; ++k) {
    std::printf(" %s %d%s", kFaultNames[k], figures.faults[k], k + 1 < kFaultKinds ? "," : "");
    injected += figures.faults[k];
  }
  std::printf(" (%d cycles without)\n", figures.faults[kNoFault]);
  const int swapFaults = swaps.emsBusy + swaps.emsFailure + swaps.diskFull + swaps.writeProtect + swaps.notReady +
                         swaps.imageRemoved + swaps.imageLinked;
  std::printf("soak: swaps: %d pop-ups; faults injected: EMS busy %d, EMS failure %d, disk full %d, "
              "write-protect %d, not ready %d, image file removed %d, replaced by a link %d; %d ended the "
              "interrupted program with the swap message, %d texts rescued from a failed disk swap\n",
              swaps.popUps, swaps.emsBusy, swaps.emsFailure, swaps.diskFull, swaps.writeProtect, swaps.notReady,
              swaps.imageRemoved, swaps.imageLinked, swaps.endedWithMessage, swaps.textRescued);
  const int lost = figures.lost + swaps.lost;
  std::printf("soak: %d faults injected in all; %ld files checked; %d lost or damaged%s\n", injected + swapFaults,
              figures.filesChecked + swaps.filesChecked, lost, lost == 0 ? ": nothing lost" : "");
  return lost == 0 ? 0 : 1;
}
