#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data_segment_layout.h"

namespace core { struct Program; }

namespace errors {

// The platform's file operations as the file tools use them.  Every call
// gives 0 or a DOS error code.  The handles the program holds are kept in
// a table of the data segment, so that the error report can close them all.
struct OpenFileTable {
  static constexpr core::Place kPlace = core::Place::openFileTable;
  static constexpr int kHandles = 8;
  uint16_t handles[kHandles] = {};
  uint8_t count = 0;
  // A file being added to: a failure cuts it back to the length it had,
  // so that no part of the addition stays to be added again.
  bool adding = false;
  uint16_t addedTo = 0;
  uint32_t lengthBefore = 0;
};

uint16_t openForReading(core::Program& p, std::string_view path, uint16_t& handle);
// An existing file is replaced only when the handle is closed after a
// complete write; a failed write leaves the old one as it was.
uint16_t createFile(core::Program& p, std::string_view path, uint16_t& handle);
// Opens an existing file for writing at its end; until the handle is
// closed, a failure (closeAllFiles) cuts the file back to that end first.
uint16_t openForAdding(core::Program& p, std::string_view path, uint16_t& handle);
uint16_t readBytes(core::Program& p, uint16_t handle, uint8_t* into, uint16_t wanted, uint16_t& got);
// A write of fewer bytes than given is a full disk (DOS error 39).
uint16_t writeBytes(core::Program& p, uint16_t handle, std::string_view bytes);
uint16_t closeFile(core::Program& p, uint16_t handle);
uint16_t seekTo(core::Program& p, uint16_t handle, uint32_t offset);
// Closes every handle in the table; errors are of no interest any more.
// A file being added to is cut back first.
void closeAllFiles(core::Program& p);
bool isOpen(core::Program& p, uint16_t handle);

// Whether a file (not a directory) exists and how long it is, without
// opening it: nothing is created.  2 when there is none.
uint16_t fileLength(core::Program& p, std::string_view path, uint32_t& length);

// The DOS directory (with its final backslash) of the running program,
// from the path DOS keeps after its environment; "" when unknown.
std::string programDirectory(core::Program& p);

}  // namespace errors
