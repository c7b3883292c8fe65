#include "tools/files/ask_file_name.h"

#include "core/program.h"
#include "tools/errors/file_ops.h"
#include "tools/files/own_copy.h"
#include "screen/prompt_line.h"

namespace files {

FileNameAnswer askFileName(core::Program& p) {
  for (;;) {
    screen::LineAnswer answer = screen::inputLine(p, "File name to use: ");
    if (answer.escaped()) return {answer.text, true};
    if (answer.text.empty()) return {};
    // A new appointment or holiday file goes to the user's own folder.
    const std::string name = ownCalendarFilePath(p, answer.text).value_or(answer.text);
    uint32_t length = 0;
    // A name that cannot be looked at counts as new; the save reports why.
    if (errors::fileLength(p, name, length) != 0 || length <= 1) return {name, false};
    if (screen::askDefaultNo(p, name + " already exists. Overwrite? (y/N) ")) return {name, false};
  }
}

}  // namespace files
