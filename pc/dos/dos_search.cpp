/*
 * Finds directory entries by a DOS name pattern, one for each call. findFirst() lists the matching
 * entries of a directory, keeps them in a slot and writes the search's state into the caller's
 * transfer area; findNext() takes everything from there, so it needs an area that findFirst() has
 * filled. Both end in continueFrom(), which returns the next fitting entry and moves the stored
 * position on. The slots are limited and get reused.
 */
#include "pc/dos/dos_search.h"

#include "pc/dos/dos_drive_gate.h"
#include "pc/abi/dos_errors.h"
#include "pc/abi/dos_memory_map.h"
#include "pc/dos/dos_path.h"
#include "pc/hardware/memory.h"
#include "pc/dos/short_names.h"

namespace machine {

namespace {
// These kinds show up only when asked for; other attributes, such as read-only, do not keep an
// entry out.
constexpr uint8_t kMatchedBits = dosattr::kHidden | dosattr::kSystem | dosattr::kDirectory;
constexpr size_t kNameBytes = 13;
}  // namespace

// Returns the slot number that goes into the transfer area. A directory listed before keeps its
// slot and gets the fresh entries; once all slots are taken they are overwritten in turn.
uint16_t DosSearch::keep(const std::string& hostPath, std::vector<DosEntry> entries) {
  for (size_t i = 0; i < directories_.size(); ++i)
    if (directories_[i].hostPath == hostPath) {
      directories_[i].entries = std::move(entries);
      return uint16_t(i);
    }
  if (directories_.size() < kDirectoriesKept) {
    directories_.push_back({hostPath, std::move(entries)});
    return uint16_t(directories_.size() - 1);
  }
  size_t slot = nextSlot_++ % kDirectoriesKept;
  directories_[slot] = {hostPath, std::move(entries)};
  return uint16_t(slot);
}

uint16_t DosSearch::findFirst(const std::string& path, uint8_t attributes, FarPtr dta) {
  // The separator stays with the directory: "C:\DIR\*.TXT" splits into "C:\DIR\" and "*.TXT", and
  // "D:X" into "D:" and "X".
  size_t cut = path.find_last_of("\\/:");
  std::string directory = cut == std::string::npos ? "" : path.substr(0, cut + 1);
  std::string pattern = cut == std::string::npos ? path : path.substr(cut + 1);
  auto parsed = parseDosPath(directory.empty() ? "." : directory);
  if (!parsed) return doserr::kPathNotFound;
  uint8_t drive = parsed->drive >= 0 ? uint8_t(parsed->drive) : fs_.currentDrive();
  if (!fs_.hasDrive(drive)) return doserr::kPathNotFound;
  if (uint16_t e = gate_.pass(drive, false, DosDriveGate::kAreaDirectory)) return e;
  // "C:" alone is the current directory of C:.
  std::string where = directory.empty() ? "." : directory;
  if (where.size() == 2 && where[1] == ':') where += ".";
  ResolvedPath dir = fs_.resolve(where);
  if (dir.error || !dir.exists || !dir.directory) return doserr::kPathNotFound;
  std::string templ;
  if (pattern.empty() || !shortnames::toTemplate(shortnames::truncated(pattern), templ))
    return doserr::kFileNotFound;

  // Only what the template can match is kept: finding one name among
  // thousands copies one entry, not thousands.
  uint16_t id = keep(dir.hostPath, fs_.list(dir.drive, dir.hostPath, !dir.root, true, templ));
  // Stored counting from 1, so A: is 1, while drive counts from 0.
  mem_.write8(dta.segment, uint16_t(dta.offset + dta::kSearchDrive), uint8_t(drive + 1));
  for (size_t i = 0; i < 11; ++i)
    mem_.write8(dta.segment, uint16_t(dta.offset + dta::kSearchTemplate + i), uint8_t(templ[i]));
  mem_.write8(dta.segment, uint16_t(dta.offset + dta::kSearchAttributes), attributes);
  mem_.write16(dta.segment, uint16_t(dta.offset + dta::kSearchEntry), 0);
  mem_.write16(dta.segment, uint16_t(dta.offset + dta::kSearchDirectory), id);
  // The same walk serves both calls; only the error for finding nothing differs.
  return continueFrom(dta, doserr::kFileNotFound);
}

uint16_t DosSearch::findNext(FarPtr dta) { return continueFrom(dta, doserr::kNoMoreFiles); }

uint16_t DosSearch::continueFrom(FarPtr dta, uint16_t error) {
  uint16_t id = mem_.read16(dta.segment, uint16_t(dta.offset + dta::kSearchDirectory));
  // The number comes from memory the program can overwrite, so it is checked before use.
  if (id >= directories_.size()) return doserr::kNoMoreFiles;
  Directory& directory = directories_[id];
  std::vector<DosEntry>& entries = directory.entries;
  std::string templ;
  for (size_t i = 0; i < 11; ++i)
    templ.push_back(char(mem_.read8(dta.segment, uint16_t(dta.offset + dta::kSearchTemplate + i))));
  uint8_t mask = mem_.read8(dta.segment, uint16_t(dta.offset + dta::kSearchAttributes));
  uint16_t index = mem_.read16(dta.segment, uint16_t(dta.offset + dta::kSearchEntry));
  // A search for the volume label alone finds none: these drives have none.
  bool labelOnly = mask == dosattr::kVolume;
  for (; !labelOnly && index < entries.size(); ++index) {
    DosEntry& e = entries[index];
    // An entry is passed over if it has one of these bits and the mask lacks it: a hidden
    // directory needs both hidden and directory in the mask, while a plain file fits any mask that
    // gets this far.
    if ((e.attributes & kMatchedBits & ~mask) != 0) continue;
    if (!shortnames::matches(templ, e.shortName)) continue;
    // Stat only what is returned; an entry gone since find first is passed.
    if (!fs_.describeEntry(directory.hostPath, e)) continue;
    // One past the entry found, so the next call does not return it again.
    mem_.write16(dta.segment, uint16_t(dta.offset + dta::kSearchEntry), uint16_t(index + 1));
    mem_.write8(dta.segment, uint16_t(dta.offset + dta::kAttribute), e.attributes);
    mem_.write16(dta.segment, uint16_t(dta.offset + dta::kTime), e.time);
    mem_.write16(dta.segment, uint16_t(dta.offset + dta::kDate), e.date);
    mem_.write32(dta.segment, uint16_t(dta.offset + dta::kSize), e.size);
    // The longest short name, 8 + 1 + 3 characters, still leaves one byte for the closing zero;
    // shorter names are filled up with zeros, which clears the previous result.
    for (size_t i = 0; i < kNameBytes; ++i)
      mem_.write8(dta.segment, uint16_t(dta.offset + dta::kName + i),
                  i < e.shortName.size() ? uint8_t(e.shortName[i]) : 0);
    return 0;
  }
  // Keeps the position at the end of the list, so calling again does not repeat the walk.
  mem_.write16(dta.segment, uint16_t(dta.offset + dta::kSearchEntry), index);
  return error;
}

}  // namespace machine
