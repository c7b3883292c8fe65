#include "tools/config/command_line.h"

namespace config {

std::string buildCommandLine(std::string_view commandTail) {
  size_t start = commandTail.find_first_not_of(' ');
  std::string_view rest = start == std::string_view::npos ? std::string_view() : commandTail.substr(start);
  rest = rest.substr(0, rest.find('\r'));
  std::string line(rest);
  for (char& c : line)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  line += ' ';
  return line;
}

size_t findFrom(std::string_view text, std::string_view what, size_t from) {
  if (from < 1) from = 1;
  if (from > text.size()) return 0;
  size_t at = text.find(what, from - 1);
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string textBetween(std::string_view text, size_t from, size_t to) {
  if (from < 1) from = 1;
  if (to < from || from > text.size()) return std::string();
  return std::string(text.substr(from - 1, to - from + 1));
}

}  // namespace config
