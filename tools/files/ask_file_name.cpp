#include "tools/files/ask_file_name.h"

#include "core/program.h"
#include "tools/errors/file_ops.h"
#include "screen/prompt_line.h"

namespace files {

FileNameAnswer askFileName(core::Program& p) {
  for (;;) {
    screen::LineAnswer answer = screen::inputLine(p, "File name to use: ");
    if (answer.escaped()) return {answer.text, true};
    if (answer.text.empty()) return {};
    uint32_t length = 0;
    // A name that cannot be looked at counts as new; the save reports why.
    if (errors::fileLength(p, answer.text, length) != 0 || length <= 1) return {answer.text, false};
    if (screen::askDefaultNo(p, answer.text + " already exists. Overwrite? (y/N) ")) return {answer.text, false};
  }
}

}  // namespace files
