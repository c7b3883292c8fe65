#pragma once
#include <cstdint>
#include <string>

#include "core/data_segment_layout.h"
#include "core/fixed_string.h"
#include "tools/filemanager/directory_reading.h"
#include "tools/filemanager/line_sort.h"

namespace core { struct Program; }

namespace filemanager {

// What the file manager keeps from one opening to the next.
struct FileManagerState {
  static constexpr core::Place kPlace = core::Place::fileManager;
  // Drive, colon, backslash, the directory path and a backslash unless it
  // is the root ("C:\", "C:\WORK\"); "" before the first listing.
  core::FixedString<80> currentDirectory;
  // 1 by name, 10 by extension, 36 by size: where the typed-name search
  // compares from.
  int16_t sortColumn = 1;
  // The start of a name typed in the list; "" when nothing was typed.
  core::FixedString<80> typedName;
  int16_t matchLength = 0;
};

FileManagerState& fileManagerState(core::Program& p);

// How the list loop ended.
enum class ListEnd : uint8_t {
  Chosen,          // Enter (or Alt-5 on an entry that is not a program)
  Escaped,         // Escape
  KeptListing,     // Alt-E: the list stays in the buffer as text
  ProgramStarted,  // Alt-5 on a program
};

struct ListResult {
  ListEnd end = ListEnd::Escaped;
  // currentDirectory + entryName() of the cursor line, for Chosen and
  // Escaped; the buffer has been reset and the screen cleared then.
  std::string path;
};

// Lists the current drive and directory sorted by name, runs the list loop
// and says how it ended.  The caller (the file-load dialogue) loads the
// chosen path; nothing is loaded here.
ListResult openFileManager(core::Program& p);

// Columns 1-12 of the cursor line without blanks ("NOTES   .TXT" gives
// NOTES.TXT; a directory keeps its leading character 16).
std::string entryName(const core::Program& p);

// readDirectory(p) is in directory_reading.h, sortLines(p, column) in
// line_sort.h.

// The list's help line on row 25, in place of the status line.
void showHelpLine(core::Program& p);
constexpr const char* kHelpLine = "Alt-C: Change drive\\dir.  Alt-D: Delete.  Alt-M: Move.  Alt-R: Rename.    ";

}  // namespace filemanager
