#include "tools/files/viewers.h"

#include <string>

#include "core/program.h"
#include "editor/redraw.h"
#include "tools/errors/error_report.h"
#include "tools/files/data_file.h"
#include "tools/files/text_reader.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"

namespace files {

namespace {

constexpr int kRows = 24, kColumns = 80;

// The first 24 lines of the file, one screen; rows past a shorter file
// stay blank.
void showViewer(core::Program& p, std::string_view name) {
  std::string dir = dataDirectory(p);
  if (LocateDataFile(p, name, dir) == LookupOutcome::Cancelled) return;
  ReadBuffer buffer;
  TextReader reader(p, buffer);
  errors::errorReportState(p).loadFileName = dir + std::string(name);
  reader.open(dir + std::string(name), errors::step::kShowViewer);
  const uint8_t normal = screen::colors(p).normalAttr;
  p.platform.screen.clearScreen(normal);
  screen::ScreenWriter w(p);
  for (int row = 1; row <= kRows && !reader.atEnd(); ++row) {
    std::string line = reader.readLine();
    // Character 0 would end the writer's text; the reader drops them.
    line.resize(std::min<size_t>(line.size(), kColumns));
    w.write(line, 0, row, 1, normal);
  }
  reader.close();
  p.platform.screen.showCursor(false);
  screen::waitForKey(p);
  p.platform.screen.showCursor(true);
  editor::redrawWindow(p);
}

}  // namespace

void showHelp(core::Program& p) { showViewer(p, "VELDRIX.HLP"); }

void showAsciiChart(core::Program& p) { showViewer(p, "VELDRIX.ASC"); }

}  // namespace files
