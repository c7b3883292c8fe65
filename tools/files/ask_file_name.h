#pragma once
#include <string>

namespace core { struct Program; }

namespace files {

// The name typed at "File name to use: ", or Escape; "" is returned too.
struct FileNameAnswer {
  std::string name;
  bool escaped = false;
};

// Asks for a file name; a file of that name longer than 1 byte is
// replaced only after "Overwrite? (y/N)" answered Y, else it asks again.
FileNameAnswer askFileName(core::Program& p);

}  // namespace files
