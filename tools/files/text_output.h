#pragma once

#include "charset/text_form.h"

namespace core { struct Program; }

namespace files {

class TextWriter;

// The form the text goes to the disk in (core/text_source.h): its own,
// the host's default for what it lacks.
charset::FileForm writtenTextForm(core::Program& p);

// Writes lines 1 to lineCount of the text in that form.  A line the user
// left alone is written as it stands in the file the text came from (its
// tabs, trailing blanks, encoding and line end), found by matching the
// text against that file's lines as the loader reads them, as long as the
// file stands on the disk as it did; a changed line is written from the
// text, with the tabs its line began with where the blanks they made are
// still there.  atFileEnd: the text's last line is the file's last, which
// ends as the file's last line did.
void writeTextLines(core::Program& p, TextWriter& w, bool atFileEnd);

}  // namespace files
