/*
 * Holds a single notice for row 25: a later post replaces an earlier one, and showing it paints a
 * padded row directly, leaving the status line's text in memory as it was.
 */
#include "screen/status_notice.h"

#include <string>

#include "core/program.h"
#include "screen/color_scheme.h"
#include "screen/screen_writer.h"
#include "screen/status_line.h"

namespace screen {

void postNotice(core::Program& p, std::string_view text) {
  StatusNotice& n = p.data.get<StatusNotice>();
  n.text = text;
  n.pending = true;
}

void showPendingNotice(core::Program& p) {
  StatusNotice& n = p.data.get<StatusNotice>();
  if (!n.pending) return;
  n.pending = false;
  std::string row(n.text.view());
  row.resize(StatusLine::kWidth, ' ');
  ScreenWriter(p).write(row, 0, 25, 1, colors(p).highlightAttr);
}

}  // namespace screen
