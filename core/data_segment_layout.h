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
// place (static constexpr core::Place kPlace = core::Place::...); core
// knows only the places, not the records of the folders above it.
// docs/architecture.md shows this layout with the record of each place;
// the include check writes that table from kDataSegmentLayout below.
enum class Place : uint8_t {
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
  screenLock,
  options,
  keyFiles,
  diskStamp,
  popUp,
  textSource,
  statusNotice,
  count
};

struct PlaceSpan {
  Place place;
  uint16_t offset;
  uint16_t size;
  std::string_view name;
};

constexpr uint32_t kDataSegmentSize = 0x10000;
constexpr uint16_t kFirstPlaceOffset = 0x0100;
constexpr size_t kPlaceCount = size_t(Place::count);

// Every place, in address order; the gaps are free (the first 256 bytes,
// as a real segment's are, and room for records still to come).
inline constexpr std::array<PlaceSpan, kPlaceCount> kDataSegmentLayout = {{
    {Place::textBuffer, 0x0100, 0xA100, "textBuffer"},
    {Place::editorState, 0xA200, 0x0100, "editorState"},
    {Place::runMode, 0xA300, 0x0010, "runMode"},
    {Place::fileWorkArea, 0xA400, 0x0400, "fileWorkArea"},
    {Place::videoTarget, 0xA800, 0x0010, "videoTarget"},
    {Place::colorScheme, 0xA810, 0x0020, "colorScheme"},
    {Place::soundSettings, 0xA830, 0x0020, "soundSettings"},
    {Place::cursorShapes, 0xA850, 0x0010, "cursorShapes"},
    {Place::promptField, 0xA870, 0x0010, "promptField"},
    {Place::promptState, 0xA880, 0x0010, "promptState"},
    {Place::statusLine, 0xA900, 0x0100, "statusLine"},
    {Place::lineBuffer, 0xAA00, 0x0400, "lineBuffer"},
    {Place::kernelCallBlock, 0xAE00, 0x0010, "kernelCallBlock"},
    {Place::kernelEntries, 0xAE10, 0x0020, "kernelEntries"},
    {Place::alarmSetting, 0xAE30, 0x0010, "alarmSetting"},
    {Place::swapDirectory, 0xAE80, 0x0080, "swapDirectory"},
    {Place::errorReport, 0xAF00, 0x0200, "errorReport"},
    {Place::openFileTable, 0xB100, 0x0040, "openFileTable"},
    {Place::saveState, 0xB140, 0x0010, "saveState"},
    {Place::printRun, 0xB150, 0x0010, "printRun"},
    {Place::dataDirectory, 0xB200, 0x0100, "dataDirectory"},
    {Place::loadState, 0xB300, 0x0200, "loadState"},
    {Place::loadingFile, 0xB500, 0x0300, "loadingFile"},
    {Place::lineDrawState, 0xB800, 0x0040, "lineDrawState"},
    {Place::fileManager, 0xB900, 0x0200, "fileManager"},
    {Place::calendarTables, 0xBB00, 0x0100, "calendarTables"},
    {Place::calendarState, 0xBC00, 0x0400, "calendarState"},
    {Place::alarmQueue, 0xC000, 0x0400, "alarmQueue"},
    {Place::alarmState, 0xC400, 0x0100, "alarmState"},
    {Place::screenLock, 0xC900, 0x0100, "screenLock"},
    {Place::options, 0xCA00, 0x0600, "options"},
    {Place::keyFiles, 0xD000, 0x1000, "keyFiles"},
    {Place::diskStamp, 0xE000, 0x0080, "diskStamp"},
    {Place::popUp, 0xE080, 0x0100, "popUp"},
    {Place::textSource, 0xE180, 0x0100, "textSource"},
    {Place::statusNotice, 0xE280, 0x0080, "statusNotice"},
}};

constexpr const PlaceSpan& spanOf(Place p) { return kDataSegmentLayout[size_t(p)]; }

namespace layout_checks {

constexpr bool listedInPlaceOrder() {
  for (size_t i = 0; i < kPlaceCount; ++i)
    if (size_t(kDataSegmentLayout[i].place) != i) return false;
  return true;
}

// Each place on a paragraph, after the free bytes, after the one before
// it without overlap, and the last one inside the 64 KB.
constexpr bool placesApartAndInside() {
  uint32_t end = kFirstPlaceOffset;
  for (const PlaceSpan& p : kDataSegmentLayout) {
    if (p.size == 0 || p.offset % 16 != 0 || p.offset < end) return false;
    end = uint32_t(p.offset) + p.size;
  }
  return end <= kDataSegmentSize;
}

}  // namespace layout_checks

static_assert(layout_checks::listedInPlaceOrder(), "the layout lists the places in the order of Place");
static_assert(layout_checks::placesApartAndInside(),
              "places overlap, leave the paragraph grid or run past the 64 KB data segment");

}  // namespace core
