#include "files/partial_text.h"

#include "core/program.h"

namespace files {

void markNotWholeFile(core::Program& p) { p.data.get<PartialText>().sourceName = p.editor.fileName.view(); }

bool isNotWholeFile(core::Program& p) {
  const PartialText& t = p.data.get<PartialText>();
  return !t.sourceName.empty() && t.sourceName == p.editor.fileName.view();
}

void clearNotWholeFile(core::Program& p) { p.data.get<PartialText>().sourceName = ""; }

}  // namespace files
