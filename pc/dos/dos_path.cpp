#include "pc/dos/dos_path.h"

#include <cctype>

namespace machine {

namespace {

// Characters no DOS name holds (wildcards are judged by the callers).
bool forbidden(char ch) {
  uint8_t c = uint8_t(ch);
  if (c < 0x20) return true;
  static const std::string_view kBad = "\"+,:;<=>[]|";
  return kBad.find(ch) != std::string_view::npos;
}

}  // namespace

bool hasWildcard(std::string_view part) { return part.find_first_of("*?") != std::string_view::npos; }

std::optional<DosPath> parseDosPath(std::string_view text) {
  DosPath p;
  if (text.size() >= 2 && text[1] == ':') {
    if (!std::isalpha(uint8_t(text[0]))) return std::nullopt;
    p.drive = std::toupper(uint8_t(text[0])) - 'A';
    text.remove_prefix(2);
  }
  if (!text.empty() && (text[0] == '\\' || text[0] == '/')) {
    p.absolute = true;
    text.remove_prefix(1);
  }
  while (!text.empty()) {
    size_t cut = text.find_first_of("\\/");
    std::string_view part = text.substr(0, cut);
    // Trailing blanks of a name are not part of it, as in DOS.
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (part.empty()) return std::nullopt;
    for (char c : part)
      if (forbidden(c)) return std::nullopt;
    p.parts.emplace_back(part);
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
    // A single trailing separator names the directory itself.
    if (text.empty()) break;
  }
  return p;
}

std::vector<std::string> normalised(const std::vector<std::string>& base, const DosPath& p) {
  std::vector<std::string> out = p.absolute ? std::vector<std::string>{} : base;
  for (const std::string& part : p.parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (!out.empty()) out.pop_back();
      continue;
    }
    out.push_back(part);
  }
  return out;
}

}  // namespace machine
