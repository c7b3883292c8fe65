#pragma once

namespace core { struct Program; }

namespace files {

// The FILE of the command line, as if chosen with Alt-N: loaded, its name
// in the status line's file field; a FILE that does not exist yet starts
// an empty text of that name, made when the text is saved.  False when
// no FILE was named.
bool loadStartFile(core::Program& p);

}  // namespace files
