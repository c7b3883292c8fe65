#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data_segment_layout.h"
#include "platform/keyboard.h"

namespace core { struct Program; }

namespace screen {

// What the prompt line keeps between calls.
struct PromptState {
  static constexpr core::Place kPlace = core::Place::promptState;
  // The field starts right after the prompt's last non-blank character.
  bool inputNoGap = false;
  // The last askKey answer (letters upper-cased).
  platform::Key promptAnswer;
};

PromptState& promptState(core::Program& p);

// The text typed at inputLine (also left in line 0) and the key that ended
// it, Enter or Escape.
struct LineAnswer {
  std::string text;
  uint8_t endKey = 13;
  bool escaped() const { return endKey == 27; }
};

// Drawn in the field of the masked input instead of each typed character.
constexpr char kMaskCharacter = '*';

// Waits for one key (ignoring the shift indicator); an extended key reads
// as character 0 and its scan code.
platform::Key waitForKey(core::Program& p);

// Shows promptText centred on row 25 and waits for one key; letters come
// back upper-cased.  The status line is shown again afterwards.
platform::Key askKey(core::Program& p, std::string_view promptText);

// Lets the user type a line after promptText (or at the hardware cursor
// when promptText is empty) until Enter or Escape.
LineAnswer inputLine(core::Program& p, std::string_view promptText);
// The same, drawing kMaskCharacter for every typed character.
LineAnswer inputLineMasked(core::Program& p, std::string_view promptText);

// The two-pitch sound made before every askKey.
void attentionChirp(core::Program& p);

// A message the user acknowledges with any key.
void showMessage(core::Program& p, std::string_view text);
// A notice that stands on row 25 until the next key, which is left for
// whoever reads next; the status line is shown again then.
void showNotice(core::Program& p, std::string_view text);
// "(y/N)" questions: only Y says yes.
bool askDefaultNo(core::Program& p, std::string_view question);
// "(Y/n)" questions: only N says no.
bool askDefaultYes(core::Program& p, std::string_view question);
// True for the Escape key.
inline bool isEscape(const platform::Key& k) { return k.character == 27; }

}  // namespace screen
