#include "app/program_arguments.h"

#include "config/option_reading.h"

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

}  // namespace

StartRequest readArguments(const std::vector<std::string>& arguments) {
  StartRequest r;
  for (const std::string& a : arguments) {
    if (a == "--help") return only(StartAction::ShowHelp);
    if (a == "--version") return only(StartAction::ShowVersion);
  }
  for (const std::string& a : arguments)
    if (a.rfind("--", 0) == 0)
      return refuse("unknown option " + a + " (try veldrix --help)", exit_code::kUnusableCommandLine);
  for (size_t i = 0; i < arguments.size(); ++i) r.commandTail += (i ? " " : "") + arguments[i];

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
  // A resident program needs an interrupted program to return to, which a
  // terminal does not have yet.
  if (reading.values.residentMode)
    return refuse("resident mode (/M, /E, /S=) is not available in a terminal yet; start without it",
                  exit_code::kOptionRefused);
  return r;
}

std::string versionText() { return std::string("veldrix ") + VELDRIX_VERSION + "\n"; }

std::string usageText() {
  return R"(Usage: veldrix [DOS options]    a pop-up desk accessory: editor and tools
       veldrix --help | --version

DOS options (any order, either case; a value runs to the next blank):
  /M, /E          stay resident as a pop-up (hot key Ctrl-Alt-E)
  /S=dir          stay resident, swapping to disk in dir
  /FGnn /BGnn /HLnn  text, background and highlight colour (0-15)
  /Q              quiet: no sounds
  /D=dir          data directory (help, chart, key file, calendar files)
  /H=mask,scan    hot key: shift mask (1 right Shift, 2 left Shift,
                  4 Ctrl, 8 Alt; at most 15) and key scan code
  /SNOW           wait for the display retrace when copying the screen
  /Rnnn=file      show the reminders of file for nnn days (999: load it);
  /SORT           with /R: sort the file
  /MAR=left,right margins (1-80)
  Paths are DOS paths (C:\DATA); C: is / unless VELDRIX_DRIVE_C says else.

Machine settings (environment):
  VELDRIX_DRIVE_x=/dir[,ro]        drive x: on a host directory
  VELDRIX_DOS_VERSION=3.30         DOS version reported (default 5.00)
  VELDRIX_EMS_PAGES=n              free expanded memory pages (0: none)
  VELDRIX_PRINTER=file:/path | command:lp   where LPT1 prints
  VELDRIX_SOUND=bell               the speaker rings the terminal bell

Main keys:
  Alt-H help   Alt-Y ASCII chart   Alt-N load   Alt-X save and exit
  Alt-Q quit   F1 key file (F1-F10, also with Shift, Ctrl or Alt)

Exit codes:
  0  normal end
  1  an option was refused (/H= mask too high, /S= unusable or DOS too
     old, a path value with "/", /M /E /S= in a terminal)
  2  the command line is unusable (unknown --option, over 126 characters)
)";
}

}  // namespace app
