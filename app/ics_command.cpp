#include "app/ics_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/appointment_file_form.h"
#include "app/start_environment.h"
#include "charset/text_setting.h"
#include "pc/dos/short_names.h"
#include "pc/hardware/clock.h"
#include "pc/hardware/clock_setting.h"
#include "tools/calendar/appointment_record.h"
#include "tools/files/data_file.h"
#include "tools/ics/calendar_export.h"
#include "tools/ics/calendar_text.h"
#include "tools/ics/event_import.h"

namespace app {

namespace {

namespace fs = std::filesystem;
constexpr char kEndOfFile = 26;

struct Failed {
  std::string message;
};

// Today as the PC's clock has it (VELDRIX_CLOCK moves it, as it moves the PC's).
calendar::Date today() {
  machine::HostClock clock;
  machine::startClockFromEnvironment(clock, std::getenv("VELDRIX_CLOCK"));
  const machine::DateTime t = clock.now();
  return {int16_t(t.month), int16_t(t.day), int16_t(t.year)};
}

std::string readHostFile(const fs::path& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) throw Failed{path.string() + ": a folder, not a file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failed{path.string() + ": " + std::strerror(errno)};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw Failed{path.string() + ": cannot be read"};
  return bytes.str();
}

// The .ics files of a folder in name order, or the one file named.
std::vector<fs::path> calendarFiles(const fs::path& path) {
  std::error_code error;
  if (!fs::is_directory(path, error)) return {path};
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(path, error))
    if (e.is_regular_file(error) && machine::shortnames::lower(e.path().extension().string()) == ".ics" &&
        e.path().filename().string()[0] != '.')
      files.push_back(e.path());
  if (error) throw Failed{path.string() + ": cannot be read"};
  std::sort(files.begin(), files.end());
  return files;
}

// A file of that name in a folder, the letters' case aside (as DOS finds it).
std::optional<fs::path> findNoCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, error))
    if (machine::shortnames::lower(e.path().filename().string()) == machine::shortnames::lower(name) &&
        e.is_regular_file(error))
      return e.path();
  return std::nullopt;
}

// VX-APPT.CAL in the current folder, else in the user's own data folder,
// else where the program's own data files are installed: the data-file
// lookup without its question.
fs::path defaultAppointmentFile() {
  std::vector<fs::path> folders{fs::current_path()};
  if (std::optional<std::string> own = userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")))
    folders.push_back(*own);
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    folders.push_back(exe.parent_path().parent_path() / "share" / "veldrix");
    folders.push_back(exe.parent_path());
  }
  for (const fs::path& f : folders)
    if (std::optional<fs::path> found = findNoCase(f, files::kAppointmentFileName)) return *found;
  throw Failed{std::string(files::kAppointmentFileName) + " not found (looked in the current folder, your own data folder and beside the program)"};
}

void writeAll(std::FILE* to, const std::string& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), to) != bytes.size() || std::fflush(to) != 0)
    throw Failed{"cannot write the output"};
}

charset::TextSetting textSetting() {
  return charset::TextSetting::fromEnvironment([](const char* name) { return std::getenv(name); });
}

void appendTo(const fs::path& path, const std::vector<std::string>& lines) {
  std::error_code error;
  std::string existing;
  if (fs::exists(path, error)) existing = readHostFile(path);
  const size_t endOfText = existing.find(kEndOfFile);
  const std::string bytes = appendedBytes(existing.substr(0, endOfText), lines, textSetting());
  if (endOfText == std::string::npos) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << bytes;
    out.flush();
    if (!out) throw Failed{path.string() + ": cannot be written"};
    return;
  }
  // A Ctrl-Z ends the text: the new lines go before it, whatever follows
  // it stays, and the file is replaced only once it is written whole.
  const fs::path temporary = path.string() + ".veldrix-new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << existing.substr(0, endOfText) << bytes << existing.substr(endOfText);
    out.flush();
    if (!out) {
      fs::remove(temporary, error);
      throw Failed{path.string() + ": cannot be written"};
    }
  }
  fs::permissions(temporary, fs::status(path).permissions(), error);
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    throw Failed{path.string() + ": cannot be written"};
  }
}

template <class Body>
int reporting(Body&& body) {
  try {
    body();
    return exit_code::kNormal;
  } catch (const Failed& f) {
    std::fprintf(stderr, "veldrix: %s\n", f.message.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veldrix: %s\n", e.what());
  }
  return exit_code::kOptionRefused;
}

}  // namespace

int importIcs(const StartRequest& request) {
  return reporting([&] {
    const calendar::Date now = today();
    const ics::ImportWindow window{{now.year, now.month, now.day}, request.icsDays, false};
    std::vector<std::string> lines;
    int unrepresentable = 0;
    for (const fs::path& file : calendarFiles(request.icsPath)) {
      ics::ParseFailure failure;
      const std::optional<ics::CalendarText> text = ics::parseCalendarText(readHostFile(file), failure);
      if (!text) throw Failed{file.string() + ": not iCalendar: " + ics::describe(failure)};
      const ics::ImportResult result = ics::importEvents(*text, window);
      unrepresentable += result.unrepresentable;
      for (const ics::Appointment& a : result.appointments) {
        if (std::optional<std::string> line = calendar::appointmentLineOf(a, now))
          lines.push_back(*line);
        else
          ++unrepresentable;
      }
    }
    if (request.appointmentFile.empty())
      writeAll(stdout, newAppointmentFileBytes(lines, textSetting()));
    else
      appendTo(request.appointmentFile, lines);
    if (unrepresentable > 0)
      std::fprintf(stderr, "veldrix: %d event%s could not be written as appointment lines\n", unrepresentable,
                   unrepresentable == 1 ? "" : "s");
  });
}

int exportIcs(const StartRequest& request) {
  return reporting([&] {
    const fs::path file = request.appointmentFile.empty() ? defaultAppointmentFile() : fs::path(request.appointmentFile);
    const calendar::Date now = today();
    std::vector<ics::ExportEntry> entries;
    int freeText = 0, keystrokes = 0;
    for (const std::string& line : appointmentFileLines(readHostFile(file), textSetting())) {
      const calendar::LineReading r = calendar::readAppointmentLine(line, now);
      if (r.appointment)
        entries.push_back({*r.appointment, line});
      else if (r.keystrokes)
        ++keystrokes;
      else
        ++freeText;
    }
    const ics::ExportResult result = ics::exportCalendar(entries, {now.year, now.month, now.day}, std::time(nullptr));
    writeAll(stdout, result.text);
    if (freeText > 0)
      std::fprintf(stderr, "veldrix: %d free-text line%s skipped\n", freeText, freeText == 1 ? "" : "s");
    if (keystrokes > 0)
      std::fprintf(stderr, "veldrix: %d keystroke alarm%s skipped\n", keystrokes, keystrokes == 1 ? "" : "s");
    if (result.skipped > 0)
      std::fprintf(stderr, "veldrix: %d entr%s with no day to start on skipped\n", result.skipped,
                   result.skipped == 1 ? "y" : "ies");
  });
}

}  // namespace app
