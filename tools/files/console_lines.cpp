/*
 * Passes message text down to a single console write, with consoleLine going through both
 * consoleText overloads.
 */
#include "tools/files/console_lines.h"

#include <string>

#include "core/program.h"
#include "screen/color_scheme.h"

namespace files {

void consoleText(core::Program& p, std::string_view text) { consoleText(p, text, screen::colors(p).normalAttr); }

void consoleText(core::Program& p, std::string_view text, uint8_t attribute) {
  p.platform.screen.consoleWrite(text, attribute);
}

void consoleLine(core::Program& p, std::string_view text) {
  // An empty text still sends the line end.
  consoleText(p, std::string(text) + "\r\n");
}

}  // namespace files
