// Building a calendar page with an appointment file of up to 500 lines,
// and a sorting reminder pass over up to 450 lines: both should stay far
// below 10 ms and grow linearly with the lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tools/calendar/calendar_page.h"
#include "tools/calendar/reminder_pass.h"
#include "core/program.h"
#include "commands/program_start.h"
#include "support/program_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramFixture;

// Every kind of line in turn: dated, yearly, monthly, timed, rules, long
// and bar texts, free text.
std::string appointmentLine(int i) {
  const std::string n = std::to_string(i);
  switch (i % 9) {
    case 0:
      return "03/" + std::to_string(1 + i % 28) + "/89 Dated entry " + n;
    case 1:
      return std::to_string(1 + i % 12) + "/" + std::to_string(1 + i % 28) + " Yearly " + n;
    case 2:
      return std::to_string(1 + i % 28) + " Monthly " + n;
    case 3:
      return "1" + std::to_string(i % 10) + ":30 Timed " + n;
    case 4:
      return "MON" + std::to_string(1 + i % 5) + " Rule " + n;
    case 5:
      return "FRI-1=" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(1 + i % 12) + " Last Fri";
    case 6:
      return "03/" + std::to_string(1 + i % 28) + " A long text that goes to the notes " + n;
    case 7:
      return "03/" + std::to_string(1 + i % 28) + " |Bar text in pieces " + n;
    default:
      return "Free text line number " + n + " of the appointment file";
  }
}

// A temporary folder served as drive C:, with a started program on it. The process id in its name
// keeps benchmarks running at the same time apart.
struct CalendarDrive {
  explicit CalendarDrive(int lines)
      : root(fs::temp_directory_path() / ("veldrix-bench-calendar-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy_file(fs::path(VELDRIX_DATA_DIR) / "veldrix.cal", root / "veldrix.cal");
    fs::copy_file(fs::path(VELDRIX_DATA_DIR) / "vx-holid.ays", root / "vx-holid.ays");
    std::ofstream out(root / "vx-appt.cal", std::ios::binary);
    for (int i = 1; i <= lines; ++i) out << appointmentLine(i) << "\r\n";
    // Closed before the program starts, so that no lines are still waiting in the stream's buffer
    // when the file is read.
    out.close();
    machine::PcSettings settings;
    settings.dos.drives = {machine::DriveSetting{'C', root.string()}};
    settings.dos.startDirectory = root.string();
    // The clock stands in March 1989, the month of the dated entries and of the page built below.
    f = std::make_unique<ProgramFixture>(machine::DateTime{1989, 3, 15, 9, 0, 0, 0, 3}, settings);
    commands::startUp(f->program);
  }
  ~CalendarDrive() {
    // The program goes first, while the folder behind its drive still exists.
    f.reset();
    fs::remove_all(root);
  }
  fs::path root;
  std::unique_ptr<ProgramFixture> f;
};

void BM_PageWithAppointments(benchmark::State& state) {
  CalendarDrive d(int(state.range(0)));
  core::Program& p = d.f->program;
  for (auto _ : state) {
    // The template is copied again each time, so its cost is part of the measured time.
    calendar::copyPageTemplate(p, "C:\\VELDRIX.CAL");
    calendar::fillCalendarPage(p, "03-1989", "C:\\VX-APPT.CAL");
    benchmark::DoNotOptimize(p.text.lineCount);
  }
  // The line count is the N against which the linear fit is made.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PageWithAppointments)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SortingReminderPass(benchmark::State& state) {
  CalendarDrive d(int(state.range(0)));
  core::Program& p = d.f->program;
  for (auto _ : state) {
    // The appointment file is written once, before the loop: whatever one pass leaves on the drive
    // is what the next one reads.
    calendar::reminderPass(p, "C:\\VX-APPT.CAL", calendar::ReminderSettings{30, true});
    benchmark::DoNotOptimize(p.text.lineCount);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortingReminderPass)
    ->Arg(150)
    ->Arg(300)
    ->Arg(450)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
