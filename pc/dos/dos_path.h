#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

// A DOS path taken apart: "C:\DIR\NAME.TXT", "..\X", "D:NOTES".
struct DosPath {
  int drive = -1;  // 0 = A:, -1 = the current drive
  bool absolute = false;
  std::vector<std::string> parts;  // as typed, "." and ".." included
};

// Splits at "\" and "/"; nothing when the text cannot be a path (a bad
// drive part, an empty component between separators, a character DOS
// never allows in a name).  Wildcards are kept for the caller to judge.
std::optional<DosPath> parseDosPath(std::string_view text);

// Whether a component holds "*" or "?".
bool hasWildcard(std::string_view part);

// "." and ".." applied to base (components from the root) and the path's
// parts; ".." at the root stays at the root.
std::vector<std::string> normalised(const std::vector<std::string>& base, const DosPath& p);

}  // namespace machine
