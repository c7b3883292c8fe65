#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_arguments.h"

namespace app_tests {
namespace {

using app::StartAction;

std::string shown(const std::vector<std::string>& arguments) {
  std::string s;
  for (const std::string& a : arguments) s += a + " ";
  return s;
}

// The arguments read, with the action expected; a refusal with its exit
// code and a one-line message.
app::StartRequest readShown(const std::vector<std::string>& arguments, StartAction action, int exitCode) {
  const app::StartRequest r = app::readArguments(arguments);
  EXPECT_EQ(r.action, action);
  if (action == StartAction::Refuse) {
    EXPECT_EQ(r.exitCode, exitCode);
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << "one line: " << r.message;
  }
  return r;
}

TEST(ProgramArguments, LinuxHabitsBesideTheDosOptions) {
  struct Case {
    std::vector<std::string> arguments;
    StartAction action;
    int exitCode;
    std::string tail;
    std::string file = "";
  };
  const Case cases[] = {
      {{}, StartAction::Run, 0, ""},
      {{"/MAR=5,70", "/fg14"}, StartAction::Run, 0, "/MAR=5,70 /fg14"},
      {{"--help"}, StartAction::ShowHelp, 0, ""},
      {{"-h"}, StartAction::ShowHelp, 0, ""},
      {{"/Q", "--version"}, StartAction::ShowVersion, 0, ""},
      // --help wins over a word it would refuse.
      {{"--bogus", "--help"}, StartAction::ShowHelp, 0, ""},
      {{"--bogus"}, StartAction::Refuse, 2, ""},
      {{"-x"}, StartAction::Refuse, 2, ""},
      {{"/M", "-"}, StartAction::Refuse, 2, ""},
      {{std::string(127, 'x'), "/Q"}, StartAction::Refuse, 2, ""},
      {{std::string(61, 'x'), std::string(61, 'y'), "/Q"}, StartAction::Run, 0,
       std::string(61, 'x') + " " + std::string(61, 'y') + " /Q"},
      // The FILE word is not part of the tail, however long.
      {{"/Q", std::string(200, 'n') + ".txt"}, StartAction::Run, 0, "/Q", std::string(200, 'n') + ".txt"},
      {{"/H=16,18"}, StartAction::Refuse, 1, ""},
      {{"/D=/root/notes"}, StartAction::Refuse, 1, ""},
      // Resident mode runs over the user's shell.
      {{"/M"}, StartAction::Run, 0, "/M"},
      {{"/e"}, StartAction::Run, 0, "/e"},
      {{"/S=C:\\SWAP"}, StartAction::Run, 0, "/S=C:\\SWAP"},
      // Pop-up requests to a running instance.
      {{"--popup"}, StartAction::RequestPopUp, 0, ""},
      {{"--popup=4242"}, StartAction::RequestPopUp, 0, ""},
      {{"--popup="}, StartAction::Refuse, 2, ""},
      {{"--popup=12x"}, StartAction::Refuse, 2, ""},
      {{"--popup=0"}, StartAction::Refuse, 2, ""},
      {{"--popupx"}, StartAction::Refuse, 2, ""},
      {{"--popup", "/M"}, StartAction::Refuse, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    const app::StartRequest r = readShown(c.arguments, c.action, c.exitCode);
    if (c.action == StartAction::Refuse) {
      EXPECT_EQ(r.message.rfind("veldrix: ", 0), 0u) << r.message;
    }
    if (c.action == StartAction::Run) {
      EXPECT_EQ(r.commandTail, c.tail);
      EXPECT_EQ(r.file, c.file);
    }
  }
}

// Which word is FILE: the one after "--", else the last word when it is
// neither an option nor the file name /R reads; a host path's letters
// never set an option.
TEST(ProgramArguments, TheFileWordIsTakenOutBeforeTheOptionsAreRead) {
  struct Case {
    std::vector<std::string> arguments;
    std::string tail;
    std::string file;
    bool resident = false;
  };
  const Case cases[] = {
      {{"notes.txt"}, "", "notes.txt"},
      {{"/home/u/memo.txt"}, "", "/home/u/memo.txt"},  // holds /M, is not resident
      {{"notes/q.txt"}, "", "notes/q.txt"},             // holds /Q
      {{"/M", "notes.txt"}, "/M", "notes.txt", true},
      {{"/m", "/mnt/x/a.txt"}, "/m", "/mnt/x/a.txt", true},
      {{"/R030", "APPT.CAL"}, "/R030 APPT.CAL", ""},     // the file /R reads
      {{"/R999", "APPT.CAL"}, "/R999 APPT.CAL", ""},
      {{"/R030=APPT.CAL"}, "/R030=APPT.CAL", ""},
      {{"/R030=APPT.CAL", "/SORT"}, "/R030=APPT.CAL /SORT", ""},
      {{"/R030=APPT.CAL", "notes.txt"}, "/R030=APPT.CAL", "notes.txt"},
      {{"/Q", "/SNOW"}, "/Q /SNOW", ""},
      {{"/E"}, "/E", "", true},
      {{"/etc/motd"}, "", "/etc/motd"},
      {{"--", "/tmp/m.txt"}, "", "/tmp/m.txt"},
      {{"/M", "--", "/Q"}, "/M", "/Q", true},  // after --, even an option's shape is FILE
      {{"--", "-h"}, "", "-h"},
      {{"/Q", "--"}, "/Q", ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) shown += a + " ";
    SCOPED_TRACE(shown);
    const app::StartRequest r = app::readArguments(c.arguments);
    ASSERT_EQ(r.action, StartAction::Run) << r.message;
    EXPECT_EQ(r.commandTail, c.tail);
    EXPECT_EQ(r.file, c.file);
    EXPECT_EQ(r.resident, c.resident);
  }
  for (const std::vector<std::string>& refused :
       std::vector<std::vector<std::string>>{{"--", "a.txt", "b.txt"}, {"--", ""}, {"/Q", ""}}) {
    const app::StartRequest r = app::readArguments(refused);
    EXPECT_EQ(r.action, StartAction::Refuse) << refused.back();
    EXPECT_EQ(r.exitCode, 2);
  }
}

TEST(ProgramArguments, TheCalendarConversionsTakeTheirOwnWords) {
  struct Case {
    std::vector<std::string> arguments;
    StartAction action;
    std::string path;
    int days;
    std::string file;
  };
  const Case cases[] = {
      {{"--import-ics", "home.ics"}, StartAction::ImportIcs, "home.ics", 365, ""},
      {{"--import-ics", "cal/", "--days", "30", "--into", "VX-APPT.CAL"}, StartAction::ImportIcs, "cal/", 30, "VX-APPT.CAL"},
      {{"--import-ics", "--into", "a.cal", "x.ics"}, StartAction::ImportIcs, "x.ics", 365, "a.cal"},
      // A host path may hold slashes, and the DOS options mean nothing here.
      {{"--import-ics", "/home/u/cal/"}, StartAction::ImportIcs, "/home/u/cal/", 365, ""},
      {{"--import-ics"}, StartAction::Refuse, "", 0, ""},
      {{"--import-ics", "a.ics", "b.ics"}, StartAction::Refuse, "", 0, ""},
      {{"--import-ics", "a.ics", "--days"}, StartAction::Refuse, "", 0, ""},
      {{"--import-ics", "a.ics", "--days", "0"}, StartAction::Refuse, "", 0, ""},
      {{"--import-ics", "a.ics", "--days", "36501"}, StartAction::Refuse, "", 0, ""},
      {{"--import-ics", "a.ics", "--days", "3x"}, StartAction::Refuse, "", 0, ""},
      {{"--import-ics", "a.ics", "--into"}, StartAction::Refuse, "", 0, ""},
      {{"--import-ics", "a.ics", "/M"}, StartAction::Refuse, "", 0, ""},
      {{"--export-ics"}, StartAction::ExportIcs, "", 0, ""},
      {{"--export-ics", "/home/u/VX-APPT.CAL"}, StartAction::ExportIcs, "", 0, "/home/u/VX-APPT.CAL"},
      {{"--export-ics", "a", "b"}, StartAction::Refuse, "", 0, ""},
      {{"--export-ics", "--days"}, StartAction::Refuse, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    const app::StartRequest r = readShown(c.arguments, c.action, 2);
    if (c.action == StartAction::Refuse) continue;
    EXPECT_EQ(r.icsPath, c.path);
    if (c.action == StartAction::ImportIcs) {
      EXPECT_EQ(r.icsDays, c.days);
    }
    EXPECT_EQ(r.appointmentFile, c.file);
  }
}

TEST(ProgramArguments, TheUsageListsEveryExitCode) {
  const std::string usage = app::usageText();
  for (const char* line : {"  0  normal end", "  1  an option was refused", "  2  the command line is unusable"})
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  for (const char* option : {"/M", "/E", "/S=", "/FG", "/BG", "/HL", "/Q", "/D=", "/H=", "/SNOW", "/R", "/SORT", "/MAR",
                             "--import-ics", "--days", "--into", "--export-ics"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace app_tests
