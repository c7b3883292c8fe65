#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace core {

// Where every record of the program logic stands in its 64 KB data
// segment.  The places are fixed here, once, so a memory dump reads the
// same whatever ran first, and a record that outgrows its place stops the
// build instead of spilling into its neighbour.  Each record names its
// slot (static constexpr Slot kSlot = Slot::...); core knows
// only the places, not the records of the folders above it.
//
//   offset  size    slot              record
//   0000    0100    (free)            the first bytes stay free, as a real segment's do
//   0100    A100    textBuffer        core::TextBuffer, 502 lines of 80
//   A200    0100    editorState       core::EditorState
//   A300    0010    runMode           core::RunMode
//   A400    0400    fileWorkArea      core::FileWorkArea, the file operations' transfer buffer
//   A800    0010    videoTarget       screen::VideoTarget
//   A810    0020    colorScheme       screen::ColorScheme
//   A830    0020    soundSettings     screen::SoundSettings
//   A850    0010    cursorShapes      screen::CursorShapes
//   A860    0010    (free)            the cursor's shape is the BIOS's own (0040:0060)
//   A870    0010    promptField       screen::PromptField
//   A880    0010    promptState       screen::PromptState
//   A900    0100    statusLine        screen::StatusLine
//   AA00    0400    lineBuffer        editor::LineBuffer
//   AE00    0010    kernelCallBlock   kernel::KernelCallBlock
//   AE10    0020    kernelEntries     kernel::KernelEntries
//   AE30    0010    alarmSetting      kernel::AlarmSetting
//   AE80    0080    swapDirectory     kernel::SwapDirectoryText
//   AF00    0200    errorReport       files::ErrorReportState
//   B100    0040    openFileTable     files::OpenFileTable
//   B140    0010    saveState         files::SaveState
//   B150    0010    printRun          files::PrintRun
//   B200    0100    dataDirectory     files::DataDirectory
//   B300    0200    loadState         files::LoadState
//   B500    0300    loadingFile       files::LoadingFile
//   B800    0040    lineDrawState     blocks::LineDrawState
//   B900    0200    fileManager       filemanager::FileManagerState
//   BB00    0100    calendarTables    calendar::CalendarTables
//   BC00    0400    calendarState     (reserved) the calendar page being shown
//   C000    0400    alarmQueue        core::AlarmQueue
//   C400    0100    alarmState        core::AlarmState
//   C500    0400    alarmEdit         (reserved) the alarm list while it is edited
//   C900    0100    screenLock        alarms::LockState
//   CA00    0600    options           (reserved) the command-line option values
//   D000    1000    keyFiles          (reserved) 40 function-key file names of up to 80
//   E000    0080    diskStamp         files::DiskStamp
//   E080    0100    popUp             popup::PopUpState
//   E180    0100    textSource        core::TextSource, the file the text came from and its form
//   E280    0080    statusNotice      screen::StatusNotice
//   E300    1D00    (free)            room for records still to come
enum class Slot : uint8_t {
  textBuffer,
  editorState,
  runMode,
  fileWorkArea,
  videoTarget,
  colorScheme,
  soundSettings,
  cursorShapes,
  promptField,
  promptState,
  statusLine,
  lineBuffer,
  kernelCallBlock,
  kernelEntries,
  alarmSetting,
  swapDirectory,
  errorReport,
  openFileTable,
  saveState,
  printRun,
  dataDirectory,
  loadState,
  loadingFile,
  lineDrawState,
  fileManager,
  calendarTables,
  calendarState,
  alarmQueue,
  alarmState,
  alarmEdit,
  screenLock,
  options,
  keyFiles,
  diskStamp,
  popUp,
  textSource,
  statusNotice,
  count
};

struct SlotPlace {
  Slot slot;
  uint16_t offset;
  uint16_t size;
  std::string_view name;
};

constexpr uint32_t kDataSegmentSize = 0x10000;
constexpr uint16_t kFirstSlotOffset = 0x0100;
constexpr size_t kSlotCount = size_t(Slot::count);

// The table above, in address order.
inline constexpr std::array<SlotPlace, kSlotCount> kDataSegmentLayout = {{
    {Slot::textBuffer, 0x0100, 0xA100, "textBuffer"},
    {Slot::editorState, 0xA200, 0x0100, "editorState"},
    {Slot::runMode, 0xA300, 0x0010, "runMode"},
    {Slot::fileWorkArea, 0xA400, 0x0400, "fileWorkArea"},
    {Slot::videoTarget, 0xA800, 0x0010, "videoTarget"},
    {Slot::colorScheme, 0xA810, 0x0020, "colorScheme"},
    {Slot::soundSettings, 0xA830, 0x0020, "soundSettings"},
    {Slot::cursorShapes, 0xA850, 0x0010, "cursorShapes"},
    {Slot::promptField, 0xA870, 0x0010, "promptField"},
    {Slot::promptState, 0xA880, 0x0010, "promptState"},
    {Slot::statusLine, 0xA900, 0x0100, "statusLine"},
    {Slot::lineBuffer, 0xAA00, 0x0400, "lineBuffer"},
    {Slot::kernelCallBlock, 0xAE00, 0x0010, "kernelCallBlock"},
    {Slot::kernelEntries, 0xAE10, 0x0020, "kernelEntries"},
    {Slot::alarmSetting, 0xAE30, 0x0010, "alarmSetting"},
    {Slot::swapDirectory, 0xAE80, 0x0080, "swapDirectory"},
    {Slot::errorReport, 0xAF00, 0x0200, "errorReport"},
    {Slot::openFileTable, 0xB100, 0x0040, "openFileTable"},
    {Slot::saveState, 0xB140, 0x0010, "saveState"},
    {Slot::printRun, 0xB150, 0x0010, "printRun"},
    {Slot::dataDirectory, 0xB200, 0x0100, "dataDirectory"},
    {Slot::loadState, 0xB300, 0x0200, "loadState"},
    {Slot::loadingFile, 0xB500, 0x0300, "loadingFile"},
    {Slot::lineDrawState, 0xB800, 0x0040, "lineDrawState"},
    {Slot::fileManager, 0xB900, 0x0200, "fileManager"},
    {Slot::calendarTables, 0xBB00, 0x0100, "calendarTables"},
    {Slot::calendarState, 0xBC00, 0x0400, "calendarState"},
    {Slot::alarmQueue, 0xC000, 0x0400, "alarmQueue"},
    {Slot::alarmState, 0xC400, 0x0100, "alarmState"},
    {Slot::alarmEdit, 0xC500, 0x0400, "alarmEdit"},
    {Slot::screenLock, 0xC900, 0x0100, "screenLock"},
    {Slot::options, 0xCA00, 0x0600, "options"},
    {Slot::keyFiles, 0xD000, 0x1000, "keyFiles"},
    {Slot::diskStamp, 0xE000, 0x0080, "diskStamp"},
    {Slot::popUp, 0xE080, 0x0100, "popUp"},
    {Slot::textSource, 0xE180, 0x0100, "textSource"},
    {Slot::statusNotice, 0xE280, 0x0080, "statusNotice"},
}};

constexpr const SlotPlace& placeOf(Slot s) { return kDataSegmentLayout[size_t(s)]; }

namespace layout_checks {

constexpr bool listedInSlotOrder() {
  for (size_t i = 0; i < kSlotCount; ++i)
    if (size_t(kDataSegmentLayout[i].slot) != i) return false;
  return true;
}

// Each place on a paragraph, after the free bytes, after the one before
// it without overlap, and the last one inside the 64 KB.
constexpr bool placesApartAndInside() {
  uint32_t end = kFirstSlotOffset;
  for (const SlotPlace& p : kDataSegmentLayout) {
    if (p.size == 0 || p.offset % 16 != 0 || p.offset < end) return false;
    end = uint32_t(p.offset) + p.size;
  }
  return end <= kDataSegmentSize;
}

}  // namespace layout_checks

static_assert(layout_checks::listedInSlotOrder(), "the layout lists the slots in the order of Slot");
static_assert(layout_checks::placesApartAndInside(),
              "slots overlap, leave the paragraph grid or run past the 64 KB data segment");

}  // namespace core
