#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/run_mode.h"
#include "core/start_options.h"
#include "commands/program_start.h"
#include "tools/files/data_file.h"
#include "kernel/kernel_fixture.h"
#include "kernel/kernel_interface.h"
#include "pc/abi/dos_memory_map.h"
#include "pc/abi/key_stroke.h"
#include "screen/color_scheme.h"
#include "screen/sounds.h"
#include "started_program.h"
#include "support/program_fixture.h"

namespace config_tests {
namespace {

namespace scan = machine::scan;
using testing_support::ProgramFixture;
using testing_support::ScreenShot;

using Started = StartedProgram;

TEST(ReadOptions, TheEmptyCommandLineKeepsEveryDefault) {
  Started s("");
  EXPECT_FALSE(s.f->run().has_value());
  core::Program& p = s.f->program;
  EXPECT_FALSE(p.data.get<core::RunMode>().resident);
  const screen::ColorScheme& c = screen::colors(p);
  EXPECT_EQ(c.normalAttr, 0x07);
  EXPECT_EQ(c.highlightAttr, 0x0F);
  const screen::SoundSettings& sound = screen::sounds(p);
  EXPECT_EQ(sound.clickFrequency, 4000);
  EXPECT_EQ(sound.toneBase, 400);
  const kernel::KernelCallBlock& b = p.data.get<kernel::KernelCallBlock>();
  EXPECT_EQ(b.kernelFunction, kernel::Activate);
  EXPECT_EQ(b.kernelArg1, 18);
  EXPECT_EQ(b.kernelArg2, 12);
  EXPECT_EQ(b.kernelResult, 100);
  EXPECT_EQ(files::dataDirectory(p), "");
  EXPECT_TRUE(p.data.get<core::StartOptions>().reminderFile.empty());
  EXPECT_EQ(s.statusRow().substr(0, 40), "EOF:001  Row:001  Col:001  Mar:001 080  ");
}

// What the options set reaches the records their users read.
TEST(ReadOptions, TheValuesReachTheirUsers) {
  struct Case {
    const char* tail;
    std::function<void(Started&)> check;
  };
  const Case cases[] = {
      {"/m /q /H=3,0 /SNOW",
       [](Started& s) {
         core::Program& p = s.f->program;
         EXPECT_TRUE(p.data.get<core::RunMode>().resident);
         EXPECT_EQ(screen::sounds(p).clickFrequency, 0);
         EXPECT_EQ(screen::sounds(p).toneDuration, 0.0f);
         const kernel::KernelCallBlock& b = p.data.get<kernel::KernelCallBlock>();
         EXPECT_EQ(b.kernelFunction, kernel::Activate);
         EXPECT_EQ(b.kernelArg1, 0);
         EXPECT_EQ(b.kernelArg2, 3);
         EXPECT_EQ(b.kernelResult, 0);
         const core::StartOptions& start = p.data.get<core::StartOptions>();
         EXPECT_EQ(start.hotKeyMask, 3);
         EXPECT_EQ(start.hotKeyScan, 0);
         EXPECT_EQ(start.screenCopyOption, 0);
       }},
      {"/FG14 /BG01",
       [](Started& s) {
         // Yellow on blue in the window; the status line in the
         // highlight colour on blue.
         EXPECT_EQ(s.f->screen().attr(1, 1), 0x1E);
         EXPECT_EQ(s.f->screen().attr(25, 1), 0x1F);
       }},
      {"/FG03 /BG03 /HL12",
       [](Started& s) {
         // Invisible text is reset to 7, 0 and 15.
         const screen::ColorScheme& c = screen::colors(s.f->program);
         EXPECT_EQ(c.normalAttr, 0x07);
         EXPECT_EQ(c.highlightAttr, 0x0F);
       }},
      {"/MAR=5,70",
       [](Started& s) {
         EXPECT_EQ(s.statusRow().substr(27, 11), "Mar:005 070");
         EXPECT_EQ(s.f->program.editor.cursorColumn, 5);
         EXPECT_EQ(s.f->screen().cursor.column, 4);  // counted from 0
       }},
      {"/D=C:\\DATA",
       [](Started& s) { EXPECT_EQ(files::dataDirectory(s.f->program), "C:\\DATA\\"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    Started s(c.tail);
    EXPECT_FALSE(s.f->run().has_value());
    c.check(s);
  }
}

TEST(ReadOptions, TheDataDirectoryIsWhereTheHelpFileIsRead) {
  Started s("/D=C:\\DATA");
  s.writeFile("DATA/VELDRIX.HLP", "help from the data directory\r\n");
  s.writeFile("VELDRIX.HLP", "help from the current directory\r\n");
  ScreenShot shown;
  s.f->host.alt('h').then([&] { shown = s.f->screen(); }).key(scan::kSpace);
  EXPECT_FALSE(s.f->run().has_value());
  EXPECT_EQ(shown.row(1), "help from the data directory");
}

TEST(ReadOptions, RefusedMarginsAreShownUntilAKeyAndReset) {
  Started s("/MAR=70,5");
  s.f->host.key(scan::kSpace);
  EXPECT_FALSE(s.f->run().has_value());
  const auto& waits = s.f->host.waits();
  ASSERT_FALSE(waits.empty());
  EXPECT_EQ(waits.front().row(1), "Invalid margins:  70  5");
  EXPECT_EQ(waits.front().row(2), "Reset to 1,80.");
  EXPECT_EQ(waits.front().row(3), "Press any key to continue.");
  // The key was the acknowledgement, not text.
  EXPECT_EQ(s.f->line(1), "");
  EXPECT_EQ(s.statusRow().substr(27, 11), "Mar:001 080");
  EXPECT_EQ(s.f->screen().row(1), "");
}

TEST(ReadOptions, FailuresEndTheProgramWithCode1BeforeTheEditorStarts) {
  struct Case {
    const char* tail;
    const char* message;
  };
  const Case cases[] = {
      {"/H=16,18", "Error specifying Shift Key.  16 is too high. See doc file."},
      {"/D=/root/notes /Q", "/D= needs a DOS directory such as C:\\DATA, not /ROOT/NOTES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    Started s(c.tail);
    EXPECT_EQ(s.f->run(), std::optional<int>(1));
    EXPECT_EQ(s.f->screen().row(1), c.message);
    // Ended at once: nothing waited for a key, no status line drawn.
    EXPECT_TRUE(s.f->host.waits().empty());
    EXPECT_EQ(s.statusRow(), "");
  }
}

TEST(ReadOptions, AReminderFileIsLoadedAndShown) {
  struct Case {
    const char* tail;
    const char* file;
    const char* first;
    const char* second;
  };
  // On 22 December 2026: 999 only loads; 30 days with /SORT leaves the due
  // lines in date order with their dates in full.
  const Case cases[] = {
      {"/R999 APPT.CAL", "12/24 buy a tree\r\n12/31 party\r\n", "12/24 buy a tree", "12/31 party"},
      {"/R030=APPT.CAL /SORT", "12/31 party\r\n12/24 buy a tree\r\n02/01 later\r\n", "12/24/26 buy a tree",
       "12/31/26 party"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    Started s(c.tail);
    s.writeFile("appt.cal", c.file);
    EXPECT_FALSE(s.f->run().has_value());
    EXPECT_EQ(s.f->line(1), c.first);
    EXPECT_EQ(s.f->screen().row(2), c.second);
    EXPECT_EQ(s.f->program.data.get<core::StartOptions>().reminderDays, 0);
  }
}

// The report of a reminder file that is not there: any key goes on into
// the editor; Escape sends the program to sleep, which ends one that is
// not resident and wakes a resident one into the editor.
TEST(ReadOptions, AMissingReminderFileIsReported) {
  struct Case {
    const char* tail;
    uint8_t answer;
    bool ends;
  };
  const Case cases[] = {
      {"/R999 NOPE.CAL", scan::kSpace, false},
      {"/R999 NOPE.CAL", scan::kEscape, true},
      {"/M /R999 NOPE.CAL", scan::kEscape, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tail) + (c.answer == scan::kEscape ? ", Escape" : ", blank"));
    Started s(c.tail);
    std::string row25;
    s.f->host.then([&] { row25 = s.f->screen().row(25); }, 5).key(c.answer).type("x");
    EXPECT_EQ(s.f->run(), c.ends ? std::optional<int>(0) : std::nullopt);
    EXPECT_NE(row25.find("NOPE.CAL not found"), std::string::npos) << row25;
    if (!c.ends) {
      EXPECT_EQ(s.f->line(1), "x");
    }
  }
}

// The kernel's answers to UseDiskSwap, played by a stand-in: the real
// kernel refuses DOS before 3.0 at its own start-up already.
TEST(ReadOptions, DiskSwapFailuresWaitForAKeyAndEndWithCode1) {
  struct Case {
    const char* tail;
    int16_t answer;
    const char* message;
  };
  const Case cases[] = {
      {"/S=C:\\SWAP", kernel::result::kDosTooOld, "Must use DOS 3 for disk swapping."},
      {"/S=C:\\MISSING", kernel::result::kNoSwapFile, "Can't use C:\\MISSING"},
      {"/S=C:\\SWAP", kernel::result::kNotOffered, "Can't use C:\\SWAP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    Started s(c.tail, 2, 11);
    core::Program& p = s.f->program;
    machine::Machine& m = s.f->pc.machine;
    std::string asked;
    p.data.get<kernel::KernelEntries>().call = m.registerHandler("kernel stand-in", [&](machine::Registers& r) {
      machine::Memory& mem = m.memory();
      EXPECT_EQ(int16_t(mem.read16(r.ds, r.bx)), kernel::UseDiskSwap);
      uint16_t text = mem.read16(r.ds, uint16_t(r.bx + 4));
      for (int i = 0; i < mem.read8(r.ds, text); ++i) asked += char(mem.read8(r.ds, uint16_t(text + 1 + i)));
      mem.write16(r.ds, uint16_t(r.bx + 6), uint16_t(c.answer));
    });
    s.f->host.key(scan::kSpace);
    EXPECT_EQ(s.f->run(), std::optional<int>(1));
    EXPECT_EQ(asked, std::string(c.tail).substr(3));
    ASSERT_EQ(s.f->host.waits().size(), 1u);
    EXPECT_EQ(s.f->host.waits().front().row(1), c.message);
  }
}

// What DOS would have put in the PSP of the rig's program.
void setCommandTail(testing_support::KernelRig& rig, const std::string& tail) {
  machine::Memory& mem = rig.memory();
  mem.write8(rig.psp, machine::psp::kCommandTail, uint8_t(tail.size()));
  for (size_t i = 0; i < tail.size(); ++i) mem.write8(rig.psp, uint16_t(machine::psp::kCommandTail + 1 + i), uint8_t(tail[i]));
  mem.write8(rig.psp, uint16_t(machine::psp::kCommandTail + 1 + tail.size()), '\r');
}

// The first Activate after start-up installs with the hot key and the
// screen-copy option the command line chose.
TEST(ReadOptions, TheInstallationTakesTheHotKeyAndTheScreenCopyOption) {
  struct Case {
    const char* tail;
    uint16_t scan, shift;
    bool retraceFree;
  };
  const Case cases[] = {
      {"/M", 18, 12, true},
      {"/E /H=8,59 /SNOW", 59, 8, false},
      {"/m /h=3,0", 0, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    testing_support::KernelRig rig;
    setCommandTail(rig, c.tail);
    rig.start([&] {
      commands::startUp(rig.program);
      ASSERT_TRUE(rig.program.data.get<core::RunMode>().resident);
      kernel::kernelCall(rig.program);
    });
    EXPECT_TRUE(rig.state().installed);
    EXPECT_EQ(rig.state().hotKeyScan, c.scan);
    EXPECT_EQ(rig.state().hotKeyShift, c.shift);
    EXPECT_EQ(bool(rig.state().retraceFree), c.retraceFree);
  }
}

// The real kernel: the two swap files are made before any other option is
// read, so even a hot key refused afterwards finds them there.
TEST(ReadOptions, DiskSwapMakesItsFilesFirst) {
  testing_support::KernelRig::Options o;
  o.swapDrive = true;
  testing_support::KernelRig rig(o);
  setCommandTail(rig, "/S=D:\\ /H=16,18");
  try {
    rig.start([&] { commands::startUp(rig.program); });
    ADD_FAILURE() << "the program did not end";
  } catch (const machine::ProgramExit& e) {
    EXPECT_EQ(e.code, 1);
  }
  const std::string d = rig.swapDirectory.path() + "/d/";
  EXPECT_TRUE(std::filesystem::exists(d + "sr00"));
  EXPECT_TRUE(std::filesystem::exists(d + "sr01"));
  EXPECT_EQ(testing_support::takeScreenShot(rig.pc).row(1),
            "Error specifying Shift Key.  16 is too high. See doc file.");
}

TEST(ReadOptions, AMissingSwapDirectoryIsRefusedByTheKernel) {
  testing_support::KernelRig::Options o;
  o.swapDrive = true;
  testing_support::KernelRig rig(o);
  setCommandTail(rig, "/S=D:\\MISSING /Q");
  rig.host.key(scan::kSpace);
  try {
    rig.start([&] { commands::startUp(rig.program); });
    ADD_FAILURE() << "the program did not end";
  } catch (const machine::ProgramExit& e) {
    EXPECT_EQ(e.code, 1);
  }
  ASSERT_EQ(rig.host.waits().size(), 1u);
  EXPECT_EQ(rig.host.waits().front().row(1), "Can't use D:\\MISSING");
  EXPECT_TRUE(std::filesystem::is_empty(rig.swapDirectory.path() + "/d"));
}

}  // namespace
}  // namespace config_tests
