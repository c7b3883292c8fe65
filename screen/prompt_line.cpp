#include "screen/prompt_line.h"

#include "core/program.h"

namespace screen {

PromptState& promptState(core::Program& p) { return p.data.get<PromptState>(); }
platform::Key waitForKey(core::Program& p) {
  std::optional<platform::Key> key;
  while (!(key = p.platform.keyboard.readKeyNoWait())) p.platform.keyboard.idle();
  return *key;
}
platform::Key askKey(core::Program& p, std::string_view promptText) { return waitForKey(p); }
LineAnswer inputLine(core::Program& p, std::string_view promptText) { return {}; }
LineAnswer inputLineMasked(core::Program& p, std::string_view promptText) { return {}; }
void attentionChirp(core::Program& p) {}
void showMessage(core::Program& p, std::string_view text) { askKey(p, text); }
bool askDefaultNo(core::Program& p, std::string_view q) { return askKey(p, q).character == 'Y'; }
bool askDefaultYes(core::Program& p, std::string_view q) { return askKey(p, q).character != 'N'; }

}  // namespace screen
