#include "tools/files/dos_name_check.h"

#include "core/program.h"

namespace files {

namespace {

constexpr std::string_view kRefused = "\"*+,/:;<=>?[]|\\ ";

bool validPart(std::string_view part, size_t longest) {
  if (part.empty() || part.size() > longest) return false;
  for (unsigned char c : part)
    // Bytes above 127 have no one host spelling: the drives refuse them.
    if (c < 32 || c > 127 || kRefused.find(char(c)) != std::string_view::npos) return false;
  return true;
}

// What the drives make as typed though it is no 8.3 name: characters a
// DOS name holds and dots, none of them last.
bool longName(std::string_view name) {
  constexpr size_t kLongest = 255;
  return validPart(name, kLongest) && name.back() != '.' && name.find_first_not_of('.') != std::string_view::npos;
}

bool validName(std::string_view path) {
  size_t cut = path.find_last_of("\\/:");
  std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  if (longName(name)) return true;
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return validPart(name, 8);
  std::string_view ext = name.substr(dot + 1);
  return validPart(name.substr(0, dot), 8) && (ext.empty() || validPart(ext, 3));
}

}  // namespace

bool isValidFileName(core::Program& p, std::string_view path) {
  return validName(path) && !p.platform.files.namesDevice(path);
}

bool namesAFile(core::Program& p, std::string_view path) {
  return !path.empty() && path.find_last_of("\\/:") != path.size() - 1 && !p.platform.files.namesDevice(path);
}

}  // namespace files
