#pragma once
#include <string>
#include <vector>

namespace app {

// What the program's arguments ask for before the simulated PC starts.
// The DOS options are the program's own (read inside, from the command
// tail); beside them the habits of a Linux program: --help, --version.
enum class StartAction { Run, ShowHelp, ShowVersion, Refuse, RequestPopUp, ImportIcs, ExportIcs };

struct StartRequest {
  StartAction action = StartAction::Run;
  // The DOS command tail: the arguments joined by blanks, without FILE
  // and "--".
  std::string commandTail;
  // Run: the FILE word, a host path to load at start ("" without one).
  std::string file;
  // Run: the options ask to stay resident (/M, /E, /S=): over the
  // user's shell when the program runs in a terminal.
  bool resident = false;
  // RequestPopUp (--popup, --popup=PID): the instance's process id, 0
  // for the most recently started.
  long popupPid = 0;
  // ImportIcs (--import-ics PATH [--days N] [--into FILE]): the .ics file
  // or folder, the days of recurrences listed, the appointment file
  // appended to ("" for standard output).  ExportIcs (--export-ics
  // [FILE]): the appointment file, "" for VX-APPT.CAL by the lookup.
  std::string icsPath;
  int icsDays = 365;
  std::string appointmentFile;
  // Refuse: the one-line message and the exit code.
  std::string message;
  int exitCode = 0;
};

// Exit codes, all listed in the usage text.
namespace exit_code {
constexpr int kNormal = 0;
constexpr int kOptionRefused = 1;
constexpr int kUnusableCommandLine = 2;
}  // namespace exit_code

// Reads the arguments (without the program's name): [OPTIONS] [--] [FILE].
// FILE is the word after "--", or else the last word when it is neither
// an option nor the file name /R reads ("/R999 APPT.CAL"); it is taken
// out before the options are read, so that a host path's letters
// ("/home/u/memo.txt" holds /M) never set an option.  A command line
// that would end the program at once (an option the DOS side refuses, a
// "-x" or "--word" the program does not know, more than the 126
// characters a command tail holds) is refused here, without touching the
// terminal.
StartRequest readArguments(const std::vector<std::string>& arguments);

// Whether a word is one of the DOS options (/M, /FG14, /R030=X.CAL...),
// in either letter case.
bool isOptionWord(const std::string& word);

std::string usageText();
std::string versionText();

}  // namespace app
