#include "pc/dos/short_names.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

#include "pc/dos/dos_devices.h"

namespace machine::shortnames {

namespace {

constexpr size_t kBaseLength = 8, kExtensionLength = 3;

bool validPart(std::string_view part, size_t maximum) {
  return !part.empty() && part.size() <= maximum && std::all_of(part.begin(), part.end(), validCharacter);
}

bool fillPart(std::string_view part, size_t width, std::string& out) {
  size_t used = 0;
  for (char c : part) {
    if (used == width) return false;
    if (c == '*') {
      // The rest of the part is "?"; what follows the star is ignored.
      while (used < width) out.push_back('?'), ++used;
      return true;
    }
    if (c != '?' && !validCharacter(c)) return false;
    out.push_back(char(std::toupper(uint8_t(c))));
    ++used;
  }
  while (used < width) out.push_back(' '), ++used;
  return true;
}

// The start of an alias: valid characters only, others as "_", blanks
// and extra dots dropped.
std::string cleaned(std::string_view part, size_t maximum) {
  std::string out;
  for (char c : part) {
    if (out.size() == maximum) break;
    if (c == ' ' || c == '.') continue;
    out.push_back(validCharacter(c) && uint8_t(c) < 0x80 ? char(std::toupper(uint8_t(c))) : '_');
  }
  return out;
}

}  // namespace

std::string aliasOf(std::string_view host, int n) {
  std::string_view name = host;
  while (!name.empty() && name.front() == '.') name.remove_prefix(1);
  size_t dot = name.rfind('.');
  std::string_view base = dot == std::string_view::npos ? name : name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  std::string tail = "~" + std::to_string(n);
  std::string b = cleaned(base, kBaseLength - tail.size());
  if (b.empty()) b = "_";
  std::string e = cleaned(ext, kExtensionLength);
  return b + tail + (e.empty() ? "" : "." + e);
}


bool validCharacter(char ch) {
  uint8_t c = uint8_t(ch);
  if (std::isalnum(c)) return true;
  if (c >= 0x80) return true;
  static const std::string_view kSymbols = "!#$%&'()-@^_`{}~";
  return kSymbols.find(ch) != std::string_view::npos;
}

bool isShortName(std::string_view name) {
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return validPart(name, kBaseLength);
  return validPart(name.substr(0, dot), kBaseLength) && validPart(name.substr(dot + 1), kExtensionLength);
}

bool isLongName(std::string_view name) {
  constexpr size_t kLongest = 255;
  if (name.empty() || name.size() > kLongest || isShortName(name)) return false;
  // A final dot is DOS's "no extension", never part of a name.
  if (name.back() == '.') return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return c == '.' || (uint8_t(c) < 0x80 && validCharacter(c)); });
}

bool isRealShortName(std::string_view h) {
  // A host file named like a device ("nul.txt") would reach the device by
  // that name: it gets an alias like other names that do not fit.
  return isShortName(h) && std::none_of(h.begin(), h.end(), [](char c) { return uint8_t(c) >= 0x80; }) &&
         !deviceNamed(h, true);
}

bool sameButForCase(std::string_view a, std::string_view b) {
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return up(x) == up(y); });
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::toupper(uint8_t(c)));
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(uint8_t(c)));
  return out;
}

bool toTemplate(std::string_view pattern, std::string& out) {
  out.clear();
  if (pattern.empty()) return false;
  size_t dot = pattern.find('.');
  std::string_view base = dot == std::string_view::npos ? pattern : pattern.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
  if (ext.find('.') != std::string_view::npos) return false;
  return fillPart(base, kBaseLength, out) && fillPart(ext, kExtensionLength, out);
}

bool matches(std::string_view templ, std::string_view shortName) {
  std::string own;
  if (shortName == "." || shortName == "..") {
    own = std::string(shortName) + std::string(11 - shortName.size(), ' ');
  } else if (!toTemplate(shortName, own)) {
    return false;
  }
  for (size_t i = 0; i < 11; ++i)
    if (templ[i] != '?' && templ[i] != own[i]) return false;
  return true;
}

std::string truncated(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = dot == std::string_view::npos ? name : name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  std::string out(base.substr(0, kBaseLength));
  if (!ext.empty()) out += "." + std::string(ext.substr(0, kExtensionLength));
  return out;
}

std::map<std::string, std::string> assign(std::vector<std::string> hostNames,
                                          std::map<std::string, std::string>& kept) {
  std::sort(hostNames.begin(), hostNames.end());
  // given[i] is hostNames[i]'s DOS name, empty until it has one.  A name
  // that comes twice is named once, at its first place.
  std::vector<std::string> given(hostNames.size());
  std::vector<bool> repeated(hostNames.size());
  for (size_t i = 1; i < hostNames.size(); ++i) repeated[i] = hostNames[i] == hostNames[i - 1];
  auto again = [&](size_t i) { return bool(repeated[i]); };
  std::unordered_set<std::string> taken;
  taken.reserve(hostNames.size() * 2);
  // Real short names first: they are what DOS users typed and expect.
  for (size_t i = 0; i < hostNames.size(); ++i) {
    if (again(i) || !isRealShortName(hostNames[i])) continue;
    std::string u = upper(hostNames[i]);
    if (taken.insert(u).second) given[i] = std::move(u);
  }
  for (size_t i = 0; i < hostNames.size(); ++i) {
    if (again(i) || !given[i].empty()) continue;
    auto k = kept.find(hostNames[i]);
    if (k != kept.end() && taken.insert(k->second).second) given[i] = k->second;
  }
  // Every number below tried[stem] is taken for that stem, so thousands
  // of names with one stem cost one try each, not one per sibling.
  std::unordered_map<std::string, int> tried;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    if (again(i) || !given[i].empty()) continue;
    std::string first = aliasOf(hostNames[i], 1);
    int& n = tried[first];
    for (n = std::max(n, 1);; ++n) {
      std::string a = n == 1 ? first : aliasOf(hostNames[i], n);
      if (taken.insert(a).second) {
        given[i] = std::move(a);
        ++n;
        break;
      }
    }
  }
  // Both maps are filled in key order: each node goes at the end.
  std::map<std::string, std::string> result;
  kept.clear();
  for (size_t i = 0; i < hostNames.size(); ++i) {
    if (again(i)) continue;
    if (given[i] != upper(hostNames[i])) kept.emplace_hint(kept.end(), hostNames[i], given[i]);
    result.emplace_hint(result.end(), std::move(hostNames[i]), std::move(given[i]));
  }
  return result;
}

}  // namespace machine::shortnames
