#pragma once

namespace core { struct Program; }

namespace files {

void showHelp(core::Program& p);        // Alt-H
void showAsciiChart(core::Program& p);  // Alt-Y

}  // namespace files
