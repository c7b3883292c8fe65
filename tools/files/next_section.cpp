#include <string>

#include "core/load_state.h"
#include "core/program.h"
#include "core/text_source.h"
#include "editor/commit.h"
#include "editor/redraw.h"
#include "tools/errors/error_report.h"
#include "tools/files/file_load.h"
#include "tools/files/loading_file.h"
#include "tools/files/long_line_step.h"
#include "tools/files/save_text.h"
#include "tools/files/text_reader.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"

namespace files {

namespace {

// Reopens the source, reads past the sections already in the section file
// and reads the next one.
void readNextSection(core::Program& p) {
  core::LoadState& s = core::loadState(p);
  bool retry = false;
  errors::runStep(p, errors::step::kNextSection, [&] {
    if (retry) editor::resetBuffer(p);
    retry = true;
    errors::errorReportState(p).loadFileName = p.editor.fileName.view();
    TextReader reader(p, loadingFile(p).buffer);
    // Its form was found over the whole file when its first section was read.
    reader.open(p.editor.fileName.view(), errors::step::kNextSection, core::textSource(p).form);
    for (int i = 0; i < s.sectionLinesRead && !reader.atEnd(); ++i) reader.readLine(0, {});
    readLines(p);
  });
}

}  // namespace

void nextSectionCommand(core::Program& p) {
  core::LoadState& s = core::loadState(p);
  core::EditorState& e = p.editor;
  if (!s.sectioned()) return;
  if (s.lastSectionLoaded) {
    screen::showMessage(p, "* * * END OF FILE * * *");
    return;
  }
  const screen::ColorScheme& c = screen::colors(p);
  screen::ScreenWriter w(p);
  w.write(std::string(80, ' '), 0, 25, 1, c.highlightAttr);
  w.write("* * GETTING NEXT SECTION * *", 0, 25, 25, c.highlightAttr);
  // A line typed below the last one belongs to the section too.
  editor::commitLine(p);
  saveSection(p);
  editor::resetBuffer(p);
  try {
    readNextSection(p);
  } catch (const LoadAborted&) {
    TextReader(p, loadingFile(p).buffer).close();
    fileLoadDialogue(p);
    return;
  }
  e.topLine = 1;
  e.bottomLine = core::EditorState::pageLines;
  editor::redrawWindow(p);
}

}  // namespace files
