/*
 * Cuts text into words at runs of blanks and tabs, copying each word out.
 */
#include "pc/bios/command_words.h"

namespace machine {

std::vector<std::string> commandWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    // After trailing blanks nothing is left, so no empty word is added.
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace machine
