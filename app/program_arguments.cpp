#include "app/program_arguments.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "tools/config/option_reading.h"

#ifndef VELDRIX_VERSION
#define VELDRIX_VERSION "0.0.0"
#endif

namespace app {

namespace {

StartRequest only(StartAction action) {
  StartRequest r;
  r.action = action;
  return r;
}

StartRequest refuse(std::string message, int code) {
  StartRequest r;
  r.action = StartAction::Refuse;
  r.message = "veldrix: " + std::move(message);
  r.exitCode = code;
  return r;
}

// A number in digits only (no sign, no blank), at most `most` of them.
std::optional<long> digitsValue(std::string_view a, size_t most) {
  if (a.empty() || a.size() > most) return std::nullopt;
  long n = 0;
  for (char c : a) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

constexpr std::string_view kPopupOption = "--popup";

// "--popup" (0: the newest instance) or "--popup=PID"; -1 for a process
// id that is none; nothing for any other word.
std::optional<long> popupArgument(std::string_view a) {
  if (a == kPopupOption) return 0;
  if (a.substr(0, kPopupOption.size() + 1) != "--popup=") return std::nullopt;
  const std::optional<long> pid = digitsValue(a.substr(kPopupOption.size() + 1), 9);
  return pid && *pid > 0 ? *pid : -1;
}

constexpr int kMostDays = 36500;

// A count of days: digits only, 1 to a hundred years.
std::optional<int> daysArgument(std::string_view a) {
  const std::optional<long> n = digitsValue(a, 5);
  if (!n || *n < 1 || *n > kMostDays) return std::nullopt;
  return int(*n);
}

StartRequest importArguments(const std::vector<std::string>& arguments) {
  StartRequest r;
  r.action = StartAction::ImportIcs;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--days") {
      std::optional<int> days = i + 1 < arguments.size() ? daysArgument(arguments[i + 1]) : std::nullopt;
      if (!days) return refuse("--days wants a number of days from 1 to 36500", exit_code::kUnusableCommandLine);
      r.icsDays = *days;
      ++i;
    } else if (a == "--into") {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty())
        return refuse("--into wants the appointment file to append to", exit_code::kUnusableCommandLine);
      r.appointmentFile = arguments[++i];
    } else if (a.rfind("--", 0) == 0 || !r.icsPath.empty() || a.empty()) {
      return refuse("--import-ics PATH [--days N] [--into FILE]: " + (a.empty() ? std::string("an empty word") : a) +
                        " is not one of them",
                    exit_code::kUnusableCommandLine);
    } else {
      r.icsPath = a;
    }
  }
  if (r.icsPath.empty())
    return refuse("--import-ics wants an .ics file or a folder of them", exit_code::kUnusableCommandLine);
  return r;
}

StartRequest exportArguments(const std::vector<std::string>& arguments) {
  StartRequest r;
  r.action = StartAction::ExportIcs;
  if (arguments.size() > 2 || (arguments.size() == 2 && (arguments[1].empty() || arguments[1].rfind("--", 0) == 0)))
    return refuse("--export-ics takes one appointment file at most", exit_code::kUnusableCommandLine);
  if (arguments.size() == 2) r.appointmentFile = arguments[1];
  return r;
}

}  // namespace

bool isOptionWord(const std::string& word) {
  std::string w = word;
  for (char& c : w) c = char(std::toupper(static_cast<unsigned char>(c)));
  auto starts = [&](std::string_view prefix) { return w.rfind(prefix, 0) == 0; };
  if (w == "/M" || w == "/E" || w == "/Q") return true;
  for (std::string_view prefix : {"/S=", "/D=", "/H=", "/FG", "/BG", "/HL", "/SNOW", "/SORT", "/MAR"})
    if (starts(prefix)) return true;
  return starts("/R") && w.size() > 2 && std::isdigit(static_cast<unsigned char>(w[2]));
}

namespace {

// "/R999 APPT.CAL": an /R word too short to hold its separator and a
// file name reads the file name from the next word.
bool readsNextWord(const std::string& reminderWord) {
  constexpr size_t kDaysAndSeparator = 5;  // "/R", three digits, the separator
  return isOptionWord(reminderWord) && (reminderWord[1] == 'R' || reminderWord[1] == 'r') &&
         reminderWord.size() <= kDaysAndSeparator;
}

}  // namespace

StartRequest readArguments(const std::vector<std::string>& arguments) {
  StartRequest r;
  // The words after "--" are never options.
  const auto dashes = std::find(arguments.begin(), arguments.end(), std::string("--"));
  const std::vector<std::string> options(arguments.begin(), dashes);
  for (const std::string& a : options) {
    if (a == "--help" || a == "-h") return only(StartAction::ShowHelp);
    if (a == "--version") return only(StartAction::ShowVersion);
  }
  // The calendar conversions run without the PC, each a command of its own.
  if (!arguments.empty() && arguments[0] == "--import-ics") return importArguments(arguments);
  if (!arguments.empty() && arguments[0] == "--export-ics") return exportArguments(arguments);
  if (arguments.size() == 1) {
    std::optional<long> pid = popupArgument(arguments[0]);
    if (pid && *pid >= 0) {
      r.action = StartAction::RequestPopUp;
      r.popupPid = *pid;
      return r;
    }
    if (pid) return refuse("--popup=PID wants the process id of a resident Veldrix", exit_code::kUnusableCommandLine);
  }
  for (const std::string& a : options)
    if (!a.empty() && a[0] == '-')
      return refuse("unknown option " + a + " (try veldrix --help)", exit_code::kUnusableCommandLine);
  std::vector<std::string> tail = options;
  bool named = false;
  if (dashes != arguments.end()) {
    const size_t after = size_t(arguments.end() - dashes) - 1;
    if (after > 1) return refuse("only one FILE may follow --", exit_code::kUnusableCommandLine);
    named = after == 1;
    if (named) r.file = arguments.back();
  } else if (!tail.empty() && !isOptionWord(tail.back()) &&
             !(tail.size() >= 2 && readsNextWord(tail[tail.size() - 2]))) {
    named = true;
    r.file = tail.back();
    tail.pop_back();
  }
  if (named && r.file.empty()) return refuse("the FILE name is empty", exit_code::kUnusableCommandLine);
  for (size_t i = 0; i < tail.size(); ++i) r.commandTail += (i ? " " : "") + tail[i];

  const config::OptionReading reading = config::parseOptions(r.commandTail);
  switch (reading.failure) {
    case config::OptionFailure::None:
      break;
    case config::OptionFailure::CommandLineTooLong:
      return refuse(reading.failureText, exit_code::kUnusableCommandLine);
    case config::OptionFailure::NotADosPath:
    case config::OptionFailure::ShiftMaskTooHigh:
      return refuse(reading.failureText, exit_code::kOptionRefused);
  }
  // A resident program returns to the user's shell, which runs under it.
  r.resident = reading.values.residentMode;
  return r;
}

std::string versionText() { return std::string("veldrix ") + VELDRIX_VERSION + "\n"; }

std::string usageText() {
  return R"(Usage: veldrix [DOS options] [--] [FILE]  a pop-up desk accessory
       veldrix --popup[=PID]        pop up the resident Veldrix running
       veldrix --import-ics PATH [--days N] [--into FILE]
                                    appointment lines from an .ics file or
                                    a folder of them (vdirsyncer, khal);
                                    other recurrences for N days (365)
       veldrix --export-ics [FILE]  the appointment file (VX-APPT.CAL) as
                                    iCalendar on standard output
       veldrix --help | -h | --version

FILE (a host path, the last word or the one after --) is loaded at start
as Alt-N would load it; a FILE that does not exist starts an empty text of
that name, made when it is saved.

DOS options (any order, either case; a value runs to the next blank):
  /M, /E          stay resident over your shell (hot key Ctrl-Alt-E;
                  exit the shell to end)
  /S=dir          stay resident, swapping to disk in dir
  /FGnn /BGnn /HLnn  text, background and highlight colour (0-15)
  /Q              quiet: no sounds
  /D=dir          data directory (help, chart, key file, calendar files)
  /H=mask,scan    hot key: shift mask (1 right Shift, 2 left Shift,
                  4 Ctrl, 8 Alt; at most 15) and key scan code; a
                  terminal sends Shift, Ctrl and Alt with letters, digits,
                  function and cursor keys, never right Shift apart from
                  left, Ctrl-Shift with a letter, or a shift key alone
  /SNOW           wait for the display retrace when copying the screen
  /Rnnn=file      show the reminders of file for nnn days (999: load it);
  /SORT           with /R: sort the file
  /MAR=left,right margins (1-80)
  Paths are DOS paths (C:\DATA); C: is / unless VELDRIX_DRIVE_C says else.
  Data files are looked for in the /D= directory (else the current one),
  then in your own folder ($XDG_DATA_HOME/veldrix, ~/.local/share/veldrix),
  then in the installed copies; a changed installed file is saved to your
  own folder.

Machine settings (environment):
  VELDRIX_DRIVE_x=/dir[,ro]        drive x: on a host directory
  VELDRIX_DOS_VERSION=3.30         DOS version reported (default 5.00)
  VELDRIX_EMS_PAGES=n              free expanded memory pages (0: none)
  VELDRIX_PRINTER=file:/path | command:lp   where LPT1 prints
  VELDRIX_NOTIFY=command:notify-send | terminal | command:...,terminal
                                   where a ringing note goes as well: the
                                   program (title and text as arguments,
                                   no shell), the terminal's own
                                   notification (iTerm2, WezTerm, foot,
                                   Ghostty, rxvt-unicode, VTE, kitty; only
                                   the bell in tmux), or both
  VELDRIX_TEXT=auto | utf-8 | cp437
                                   the form of text files: auto (default)
                                   reads UTF-8 the PC set can show as its
                                   characters, other files as bytes, and
                                   writes new texts as UTF-8 with LF under
                                   a UTF-8 locale, else as PC bytes with
                                   CR LF; utf-8: new texts always UTF-8;
                                   cp437: every file as PC bytes
  VELDRIX_SOUND=bell               the speaker rings the terminal bell
  VELDRIX_CLOCK="1989-03-15 14:29:50"  the PC's clock starts there

Main keys:
  Alt-H help   Alt-Y ASCII chart   Alt-N load   Alt-X save and exit
  Alt-Q quit   F1 key file (F1-F10, also with Shift, Ctrl or Alt)

Exit codes:
  0  normal end
  1  an option was refused (/H= mask too high, /S= unusable or DOS too
     old, a path value with "/"); a DOS before 3.00; --popup found no
     resident Veldrix, or it is popped up already or did not answer;
     --import-ics or --export-ics found a file it cannot read, or one that
     is not iCalendar (the line is named)
  2  the command line is unusable (unknown -x or --option, over 126
     characters, a FILE DOS cannot reach or name)
  resident: the shell's exit status; 1 after a failed disk swap
)";
}

}  // namespace app
