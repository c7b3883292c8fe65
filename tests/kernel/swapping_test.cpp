#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/text_buffer.h"
#include "interrupted_program.h"
#include "kernel/kernel_start.h"
#include "kernel_fixture.h"
#include "pc/abi/bios_data_area.h"
#include "pc/abi/dos_memory_map.h"
#include "pc/abi/key_stroke.h"
#include "pc/hardware/vector_table.h"
#include "pc/calls/dos_calls.h"

namespace {

using machine::Registers;
using testing_support::InterruptedProgram;
using testing_support::KernelRig;
using testing_support::memoryBytes;
using testing_support::Wake;
namespace bda = machine::bda;
namespace fs = std::filesystem;
namespace scan = machine::scan;
namespace mod = machine::mod;

constexpr uint8_t kCtrlAlt = mod::kCtrl | mod::kAlt;
constexpr uint32_t kConventionalTop = 0xA0000;
constexpr uint32_t kScreenBytes = 4000;

enum class Medium { Ems, Disk, None };

KernelRig::Options optionsFor(Medium m) {
  KernelRig::Options o;
  o.emsPages = m == Medium::None ? 0 : 64;
  o.swapDrive = true;
  return o;
}

// Runs program logic that returns, which ends the program.
void runToEnd(KernelRig& rig, std::function<void()> logic) {
  EXPECT_THROW(rig.start(std::move(logic)), machine::ProgramExit);
}

int16_t useDiskSwap(KernelRig& rig, std::string_view directory) {
  auto& dir = rig.program.data.get<kernel::SwapDirectoryText>().path;
  dir = directory;
  auto& b = rig.program.data.get<kernel::KernelCallBlock>();
  b = {kernel::UseDiskSwap, 0, int16_t(kernel::dataSegmentOffset(rig.program, &dir)), 0};
  kernel::kernelCall(rig.program);
  return b.kernelResult;
}

std::string hostFile(KernelRig& rig, const char* name) { return rig.swapDirectory.path() + "/d/" + name; }

std::vector<uint8_t> screenBytes(KernelRig& rig) {
  return memoryBytes(rig.pc, machine::Memory::linear(machine::VideoBios::kColourSegment, 0),
                     machine::Memory::linear(machine::VideoBios::kColourSegment, 0) + kScreenBytes);
}

uint32_t regionFrom(KernelRig& rig) {
  return machine::Memory::linear(uint16_t(rig.psp + rig.state().residentParagraphs), 0);
}

// The program's image as the program logic sees it: its code and its data
// segment with the reserve.
std::vector<uint8_t> imageBytes(KernelRig& rig) {
  return memoryBytes(rig.pc, machine::Memory::linear(rig.layout.codeSegment(), 0),
                     machine::Memory::linear(rig.layout.screenBufferSegment(), 0));
}

void writeLine(KernelRig& rig, int line, const char* text) {
  std::memcpy(rig.program.text.lines[line], text, std::strlen(text));
}

// Two pop-ups over a program that owns the memory at the swapped region's
// addresses: after each pop-down it finds its memory, screen, vectors, PSP
// and DTA exactly as before; at the second pop-up the program finds its
// image exactly as it left it.
TEST(Swapping, ExchangesTheImageWithTheInterruptedProgramsMemory) {
  for (Medium medium : {Medium::Ems, Medium::Disk, Medium::None}) {
    SCOPED_TRACE(int(medium));
    KernelRig rig(optionsFor(medium));
    std::vector<uint8_t> imageAtSleep;
    rig.goResident({.beforeInstall =
                        [&] {
                          if (medium == Medium::Disk) {
                            EXPECT_EQ(useDiskSwap(rig, "D:\\"), 0);
                          }
                          writeLine(rig, 1, "the text survives");
                        },
                    .onWake = [&](const Wake&) {
                      auto* line = reinterpret_cast<const char*>(rig.program.text.lines[1]);
                      EXPECT_EQ(std::string(line, 17), "the text survives");
                      EXPECT_EQ(std::memcmp(rig.memory().at(rig.layout.codeSegment(), 0), kernel::kCodePattern,
                                            sizeof kernel::kCodePattern - 1),
                                0)
                          << "the code is back";
                      if (!imageAtSleep.empty()) {
                        EXPECT_TRUE(imageBytes(rig) == imageAtSleep);
                      }
                      // The awake program changes its text, the screen and a vector of its own.
                      writeLine(rig, 2, rig.wakes.size() == 1 ? "first wake" : "second wake");
                      for (uint32_t i = 0; i < kScreenBytes; i += 2)
                        *rig.memory().at(machine::Memory::linear(0xB800, uint16_t(i))) = 'V';
                      Registers cursor;
                      cursor.setAh(0x02);
                      cursor.dx = 0x1010;
                      rig.pc.machine.interrupt(0x10, cursor);
                      Registers own;
                      own.setAh(0x25);
                      own.setAl(0x60);
                      own.ds = 0x1234;
                      own.dx = 0x5678;
                      rig.dos(own);
                      Registers dta;
                      dta.setAh(0x1A);
                      dta.ds = rig.program.data.segment();
                      dta.dx = 0xE000;
                      rig.dos(dta);
                      EXPECT_EQ(rig.pc.dos.currentPsp(), rig.psp) << "the program's own PSP while awake";
                      imageAtSleep = imageBytes(rig);
                    }});
    InterruptedProgram shell(rig.pc);
    shell.start();
    shell.writePattern();
    shell.print("C:\\>");
    Registers dta;
    dta.setAh(0x1A);
    dta.ds = shell.psp();
    dta.dx = 0x0200;
    shell.dos(dta);

    for (int round = 0; round < 2; ++round) {
      uint32_t from = regionFrom(rig);
      std::vector<uint8_t> memory = memoryBytes(rig.pc, from, kConventionalTop);
      std::vector<uint8_t> screen = screenBytes(rig);
      auto vectors = machine::VectorTableImage::take(rig.memory());
      machine::CursorState cursor = rig.pc.video.cursor();
      rig.host.wait(2000).key(scan::kE, kCtrlAlt).wait(50).type("x");
      EXPECT_EQ(shell.readKey(), 'x');
      ASSERT_EQ(rig.wakes.size(), size_t(round + 1));
      EXPECT_TRUE(memoryBytes(rig.pc, from, kConventionalTop) == memory) << "round " << round;
      EXPECT_TRUE(screenBytes(rig) == screen);
      EXPECT_TRUE(machine::VectorTableImage::take(rig.memory()) == vectors);
      EXPECT_EQ(rig.pc.video.cursor().row, cursor.row);
      EXPECT_EQ(rig.pc.video.cursor().column, cursor.column);
      EXPECT_EQ(rig.pc.dos.currentPsp(), shell.psp());
      EXPECT_EQ(rig.pc.dos.dta(), (machine::FarPtr{0x0200, shell.psp()}));
      EXPECT_TRUE(rig.pc.dos.memory().intact());
      EXPECT_EQ(shell.patternBroken(), 0u);
    }
    // The program's own vector stays in its own table.
    EXPECT_NE(rig.pc.machine.vector(0x60), (machine::FarPtr{0x5678, 0x1234}));
    EXPECT_EQ(rig.state().programVectors.vectors[0x60 * 4], 0x78);
  }
}

TEST(Swapping, EmsUsesThirteenPagesForARegionOf11290Paragraphs) {
  KernelRig rig;
  rig.goResident({.beforeInstall = [&] { writeLine(rig, 1, "kept in expanded memory"); }});
  kernel::KernelState& s = rig.state();
  EXPECT_EQ(s.swapMedium, kernel::SwapMedium::Ems);
  EXPECT_EQ(s.regionParagraphs, 11290);
  EXPECT_EQ(s.emsPages, 13);
  EXPECT_EQ(rig.pc.ems.freePages(), 64 - 13);
  EXPECT_EQ(s.residentParagraphs, 444);
  // Asleep: region block i is in logical page i + 1, page 0 is free.
  uint32_t at = uint32_t(rig.program.text.lines[1] - rig.memory().at(0));
  uint32_t inRegion = at - machine::Memory::linear(s.regionStart, 0);
  std::vector<uint8_t> page = rig.pc.ems.pageBytes(s.emsHandle, uint16_t(inRegion / 16384 + 1));
  ASSERT_EQ(page.size(), 16384u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(page.data()) + inRegion % 16384, 23), "kept in expanded memory");
  EXPECT_TRUE(rig.pc.ems.pageBytes(s.emsHandle, 12).size() == 16384u);
}

TEST(Swapping, WithTooFewFreePagesTheWholeProgramStaysResident) {
  struct Case {
    uint16_t extraCode;
    kernel::SwapMedium medium;
  };
  // 13 free pages hold a region of fewer than 12288 paragraphs.
  for (Case c : {Case{997, kernel::SwapMedium::Ems}, Case{998, kernel::SwapMedium::None}}) {
    KernelRig::Options o;
    o.emsPages = 13;
    o.codeParagraphs = uint16_t(kernel::MemoryLayout::kDefaultCodeParagraphs + c.extraCode);
    KernelRig rig(o);
    rig.goResident({});
    EXPECT_EQ(rig.state().swapMedium, c.medium) << c.extraCode;
    uint16_t full = rig.state().fullParagraphs;
    EXPECT_EQ(rig.state().residentParagraphs, c.medium == kernel::SwapMedium::None ? full : 444);
  }
}

TEST(Swapping, DiskUsesTwoPiecesAndARemainderFor11273Paragraphs) {
  KernelRig rig(optionsFor(Medium::Disk));
  rig.goResident({.beforeInstall = [&] { EXPECT_EQ(useDiskSwap(rig, "D:\\"), 0); }});
  kernel::KernelState& s = rig.state();
  EXPECT_EQ(s.swapMedium, kernel::SwapMedium::Disk);
  EXPECT_EQ(s.residentParagraphs, 461);
  EXPECT_EQ(s.regionParagraphs, 11273);
  EXPECT_EQ(s.diskPieces, 2);
  EXPECT_EQ(s.diskRemainder, 57488);
  EXPECT_EQ(fs::file_size(hostFile(rig, "sr01")), 2u * 61440 + 57488) << "the image, written at installation";
  EXPECT_EQ(fs::file_size(hostFile(rig, "sr00")), 11273u * 16) << "the memory file, allocated in full at installation";
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(2000).key(scan::kE, kCtrlAlt).wait(50).type("x");
  shell.readKey();
  EXPECT_EQ(fs::file_size(hostFile(rig, "sr00")), 11273u * 16);
}

// The swap files are the ones made at installation, kept open: a pop-up
// writes them in place (no new file, no rename), and a name that points
// elsewhere by then is not followed.
TEST(Swapping, DiskSwapsWriteTheFilesMadeAtInstallationInPlace) {
  KernelRig rig(optionsFor(Medium::Disk));
  rig.goResident({.beforeInstall = [&] { EXPECT_EQ(useDiskSwap(rig, "D:\\"), 0); }});
  const auto inode = [&](const char* name) {
    struct stat st {};
    return ::lstat(hostFile(rig, name).c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const auto memory = inode("sr00"), image = inode("sr01");
  ASSERT_NE(memory, 0u);
  ASSERT_NE(image, 0u);
  InterruptedProgram shell(rig.pc);
  shell.start();
  shell.writePattern();
  rig.host.wait(2000).key(scan::kE, kCtrlAlt).wait(50).type("x");
  shell.readKey();
  EXPECT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(inode("sr00"), memory);
  EXPECT_EQ(inode("sr01"), image);

  // The image file's name now leads to another file.
  const std::string other = rig.swapDirectory.path() + "/other";
  std::ofstream(other) << "not a swap file";
  fs::rename(hostFile(rig, "sr01"), hostFile(rig, "moved"));
  fs::create_symlink(other, hostFile(rig, "sr01"));
  rig.host.wait(200).key(scan::kE, kCtrlAlt).wait(50).type("x");
  shell.readKey();
  EXPECT_EQ(rig.wakes.size(), 2u);
  EXPECT_FALSE(shell.patternBroken());
  std::ifstream in(other);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a swap file");
}

TEST(UseDiskSwap, TakesTheFirstTwoFreeNames) {
  KernelRig rig(optionsFor(Medium::Disk));
  std::ofstream(hostFile(rig, "SR00")) << "taken";
  std::ofstream(hostFile(rig, "SR01")) << "taken";
  runToEnd(rig, [&] { EXPECT_EQ(useDiskSwap(rig, "D:\\"), 0); });
  EXPECT_STREQ(rig.state().memoryFileName, "D:\\SR02");
  EXPECT_STREQ(rig.state().imageFileName, "D:\\SR03");
  EXPECT_EQ(fs::file_size(hostFile(rig, "sr02")), 0u);
  EXPECT_EQ(fs::file_size(hostFile(rig, "sr03")), 0u);
  EXPECT_EQ(rig.state().swapMedium, kernel::SwapMedium::Disk);
  EXPECT_TRUE(rig.state().noEms);
}

TEST(UseDiskSwap, DirectoryTexts) {
  // Six names of eight letters and one of nine make 66 characters with "D:\".
  const std::string deep = "AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\ABCDE.FGH";
  struct Case {
    std::string text;
    int16_t result;
    std::string memoryName;
  };
  const Case cases[] = {
      {"D:\\", 0, "D:\\SR00"},
      {"D:\\SUB", 0, "D:\\SUB\\SR00"},
      {"D:\\SUB\\", 0, "D:\\SUB\\SR00"},
      {"", 0, "D:\\SUB\\SR00"},  // the current drive and directory
      {"D:\\" + deep, 0, "D:\\" + deep + "\\SR00"},
      {"D:\\" + deep + "X", kernel::result::kSwapDirectoryTooLong, ""},
      {"D:\\MISSING", kernel::result::kNoSwapFile, ""},
  };
  for (const Case& c : cases) {
    KernelRig rig(optionsFor(Medium::Disk));
    fs::create_directories(rig.swapDirectory.path() + "/d/sub");
    std::string host = rig.swapDirectory.path() + "/d/";
    for (char ch : deep) host += ch == '\\' ? '/' : char(std::tolower(uint8_t(ch)));
    fs::create_directories(host);
    int16_t result = -2;
    runToEnd(rig, [&] {
      // The current directory D:\SUB.
      Registers drive;
      drive.setAh(0x0E);
      drive.setDl(3);
      rig.dos(drive);
      rig.memory().writeAsciiz(rig.program.data.segment(), 0xF000, "\\SUB");
      Registers cd;
      cd.setAh(0x3B);
      cd.ds = rig.program.data.segment();
      cd.dx = 0xF000;
      ASSERT_FALSE(rig.dos(cd).carry());
      result = useDiskSwap(rig, c.text);
    });
    EXPECT_EQ(result, c.result) << c.text;
    if (c.result == 0) {
      EXPECT_EQ(std::string(rig.state().memoryFileName), c.memoryName);
      EXPECT_LE(std::strlen(rig.state().imageFileName) + 1, size_t(kernel::KernelState::kFileNameBytes));
    }
  }
}

TEST(UseDiskSwap, FailsWhenAllHundredNamesAreTaken) {
  KernelRig rig(optionsFor(Medium::Disk));
  for (int i = 0; i < 100; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "sr%02d", i);
    std::ofstream(hostFile(rig, name)) << "";
  }
  int16_t result = -2;
  runToEnd(rig, [&] { result = useDiskSwap(rig, "D:\\"); });
  EXPECT_EQ(result, kernel::result::kNoSwapFile);
  EXPECT_NE(rig.state().swapMedium, kernel::SwapMedium::Disk);
}

TEST(Swapping, AFullDiskAtPopDownEndsTheInterruptedProgramWithTheMessage) {
  KernelRig rig(optionsFor(Medium::Disk));
  rig.goResident({.beforeInstall = [&] { EXPECT_EQ(useDiskSwap(rig, "D:\\"), 0); },
                  .onWake = [&](const Wake&) {
                    rig.pc.dos.fileSystem().driveSetting(3)->fullAfterBytes = 1000;
                  }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(2000).key(scan::kE, kCtrlAlt).wait(50).type("x");
  EXPECT_THROW(shell.readKey(), machine::ProgramExit);
  ASSERT_TRUE(rig.pc.dos.lastEnding());
  EXPECT_EQ(rig.pc.dos.lastEnding()->psp, shell.psp());
  EXPECT_EQ(rig.pc.dos.lastEnding()->code, 0);
  testing_support::ScreenShot screen = rig.host.screen();
  EXPECT_EQ(screen.row(23), "Error during swap with expanded memory or disk file.");
  EXPECT_EQ(screen.row(24), "Attempting to terminate process.");
  // The kernel is gone: its hooks are out of the table, its memory free,
  // and the keyboard and timer work for whatever runs next.
  // (DOS itself sets INT 22h-24h from the PSP of the process it ends.)
  auto now = machine::VectorTableImage::take(rig.memory());
  for (size_t i = 0; i < now.vectors.size(); ++i)
    if (i / 4 < 0x22 || i / 4 > 0x24) {
      EXPECT_EQ(now.vectors[i], rig.state().startVectors.vectors[i]) << i / 4;
    }
  EXPECT_TRUE(now.low == rig.state().startVectors.low);
  EXPECT_EQ(rig.pc.machine.ports().picMask() & 0x03, 0);
  for (const auto& b : rig.pc.dos.memory().blocks()) EXPECT_NE(b.owner, rig.psp);
}

TEST(Swapping, AnEmsFailureAtPopUpEndsTheInterruptedProgram) {
  KernelRig rig;
  rig.goResident({});
  InterruptedProgram shell(rig.pc);
  shell.start();
  rig.host.wait(2000).then([&] { rig.pc.ems.failFunction(0x44, 0x80); }).key(scan::kE, kCtrlAlt).wait(50).type("x");
  EXPECT_THROW(shell.readKey(), machine::ProgramExit);
  EXPECT_TRUE(rig.wakes.empty());
  EXPECT_EQ(rig.pc.dos.lastEnding()->psp, shell.psp());
  EXPECT_EQ(rig.host.screen().row(23), "Error during swap with expanded memory or disk file.");
}

// With DOS busy the kernel cannot free anything or call DOS to end a
// process: the terminate instruction of the PSP ends the current one.
TEST(Swapping, AnEmsFailureAtAPopUpInsideDosEndsTheInterruptedProgramToo) {
  KernelRig rig;
  rig.goResident({});
  InterruptedProgram shell(rig.pc);
  shell.start();
  shell.compute(1500);
  rig.host.then([&] { rig.pc.ems.failFunction(0x44, 0x80); }).key(scan::kE, kCtrlAlt, 10);
  EXPECT_THROW(shell.insideDos(2000), machine::ProgramExit);
  EXPECT_TRUE(rig.wakes.empty());
  EXPECT_EQ(rig.pc.dos.lastEnding()->psp, shell.psp());
  EXPECT_EQ(rig.host.screen().row(23), "Error during swap with expanded memory or disk file.");
  // Neither the awake program's filter nor the kernel's hooks stay behind.
  EXPECT_EQ(rig.pc.machine.vector(0x21), rig.pc.dos.entry());
  EXPECT_NE(rig.pc.machine.vector(0x08), rig.kernel.handlers().timer);
  EXPECT_EQ(rig.pc.machine.ports().picMask() & 0x03, 0);
}

TEST(Swapping, ABusyEmsManagerIsAskedAgain) {
  KernelRig rig;
  rig.goResident({.onWake = [&](const Wake&) { rig.pc.ems.answerBusy(3); }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  shell.writePattern();
  rig.host.wait(2000).then([&] { rig.pc.ems.answerBusy(5); }).key(scan::kE, kCtrlAlt).wait(50).type("x");
  EXPECT_EQ(shell.readKey(), 'x');
  EXPECT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(shell.patternBroken(), 0u);
}

TEST(ScreenSave, WaitsForTheRetraceOnAColourAdapterUnlessTold) {
  struct Case {
    machine::VideoBios::Adapter adapter;
    int16_t option;
    bool waits;
  };
  const Case cases[] = {{machine::VideoBios::Adapter::Vga, 0, true},
                        {machine::VideoBios::Adapter::Vga, kernel::kNoRetraceWait, false},
                        {machine::VideoBios::Adapter::Monochrome, 0, false}};
  for (const Case& c : cases) {
    KernelRig::Options o;
    o.adapter = c.adapter;
    KernelRig rig(o);
    int readsAtWake = 0;
    rig.goResident({.screenOption = c.option, .onWake = [&](const Wake&) {
                      readsAtWake = rig.pc.machine.ports().crtStatusReads();
                      rig.pc.video.visibleCells();
                      *rig.memory().at(machine::Memory::linear(rig.pc.video.videoSegment(), 0)) = 'V';
                    }});
    InterruptedProgram shell(rig.pc);
    shell.start();
    shell.print("prompt");
    testing_support::ScreenShot before = rig.host.screen();
    int readsBefore = rig.pc.machine.ports().crtStatusReads();
    rig.host.wait(2000).key(scan::kE, kCtrlAlt).wait(50).type("x");
    shell.readKey();
    ASSERT_EQ(rig.wakes.size(), 1u);
    EXPECT_EQ(rig.wakes[0].videoMode, c.adapter == machine::VideoBios::Adapter::Monochrome ? 7 : 3);
    if (c.waits) {
      EXPECT_GE(readsAtWake - readsBefore, 2 * int(kScreenBytes));
      EXPECT_GE(rig.pc.machine.ports().crtStatusReads() - readsAtWake, 2 * int(kScreenBytes));
    } else {
      EXPECT_EQ(rig.pc.machine.ports().crtStatusReads(), readsBefore);
    }
    EXPECT_EQ(rig.host.screen().rows, before.rows);
    EXPECT_EQ(rig.host.screen().row(1), "prompt");
  }
}

}  // namespace

namespace {

// The interrupted program's memory cannot be put away (a full disk while
// its swap file is written): nothing has changed yet, so the pop-up is
// given up with the beep and the interrupted program goes on, its memory,
// vectors and PSP as they were; with room again the next hot key pops up
// with the image whole.
TEST(Swapping, AFullDiskAtPopUpGivesThePopUpUpWithTheBeep) {
  KernelRig rig(optionsFor(Medium::Disk));
  std::vector<uint8_t> imageAtSleep;
  rig.goResident({.beforeInstall = [&] {
                    EXPECT_EQ(useDiskSwap(rig, "D:\\"), 0);
                    writeLine(rig, 1, "the text");
                  }});
  InterruptedProgram shell(rig.pc);
  shell.start();
  const std::vector<uint8_t> memoryBefore = memoryBytes(rig.pc, regionFrom(rig), regionFrom(rig) + 0x1000);
  const uint16_t pspBefore = machine::dos::getPsp(rig.pc.machine);
  rig.pc.dos.fileSystem().driveSetting(3)->fullAfterBytes = 1000;
  rig.pc.machine.ports().clearTones();
  rig.host.wait(2000).key(scan::kE, kCtrlAlt).wait(50).type("x");
  EXPECT_EQ(shell.readKey(), 'x') << "the interrupted program goes on";
  EXPECT_TRUE(rig.wakes.empty());
  ASSERT_EQ(rig.pc.machine.ports().tones().size(), 1u);
  EXPECT_EQ(rig.pc.machine.ports().tones()[0].frequency, 1193182 / 0xFAFA);
  EXPECT_EQ(memoryBytes(rig.pc, regionFrom(rig), regionFrom(rig) + 0x1000), memoryBefore);
  EXPECT_EQ(machine::dos::getPsp(rig.pc.machine), pspBefore);
  EXPECT_FALSE(rig.state().swapFailed);

  rig.pc.dos.fileSystem().driveSetting(3)->fullAfterBytes.reset();
  rig.host.wait(500).key(scan::kE, kCtrlAlt);
  shell.compute(1000);
  ASSERT_EQ(rig.wakes.size(), 1u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rig.program.text.lines[1]), 8), "the text");
}

// A drive without room for the swap files is refused when /S= names it,
// before any file is made.
TEST(UseDiskSwap, ADriveWithTooLittleRoomIsRefusedUpFront) {
  KernelRig rig(optionsFor(Medium::Disk));
  rig.pc.dos.fileSystem().driveSetting(3)->fullAfterBytes = 320 * 1024;
  int16_t result = -1;
  runToEnd(rig, [&] { result = useDiskSwap(rig, "D:\\"); });
  EXPECT_EQ(result, kernel::result::kNoSwapFile);
  EXPECT_FALSE(std::filesystem::exists(hostFile(rig, "sr00")));
  EXPECT_NE(rig.state().swapMedium, kernel::SwapMedium::Disk);
}

}  // namespace
