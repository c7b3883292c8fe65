#pragma once

namespace core { struct Program; }

namespace popup {

// The BIOS key buffer holds 15 keys: a tail equal to the head means empty.
constexpr int kKeyBufferKeys = 15;

// Places keysToType in the BIOS key buffer after the keys already waiting
// there, as many as still fit (15 at most, an extended key counting once),
// and empties keysToType.  The head is never changed, so the interrupted
// program reads the keys waiting first, then these.  A character 0 at the
// very end, with no scan code after it, is no key and is dropped.
void typeKeys(core::Program& p);

// Keys waiting in the BIOS buffer now.
int keysWaiting(core::Program& p);

}  // namespace popup
