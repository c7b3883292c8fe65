#include "host/terminal/dos_paths_for_shell.h"

#include <cctype>

#include "pc/dos/dos_file_system.h"

namespace host::terminal {

namespace {

constexpr char kEndOfFile = 0x1A;  // ^Z, the old end of a text file

bool isDosPath(std::string_view word) {
  return word.size() > 3 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':' &&
         word[2] == '\\' && word.find(' ') == std::string_view::npos;
}

bool isBatchFile(std::string_view word) {
  if (word.size() < 4) return false;
  std::string extension(word.substr(word.size() - 4));
  for (char& c : extension) c = char(std::toupper(static_cast<unsigned char>(c)));
  return extension == ".BAT";
}

std::string withoutLineEnd(std::string_view line) {
  std::string text;
  for (char c : line)
    if (c != '\r' && c != kEndOfFile) text.push_back(c);
  return text;
}

}  // namespace

std::string quoteForShell(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  out += "'";
  return out;
}

std::optional<std::string> shellWordForDosPath(machine::DosFileSystem& fs, std::string_view dosPath,
                                               ShellRoute route) {
  machine::ResolvedPath r = fs.resolve(dosPath);
  if (r.error != 0 || !r.exists || r.directory) return std::nullopt;
  if (route == ShellRoute::Typed)
    for (char c : r.hostPath)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  return quoteForShell(r.hostPath);
}

std::optional<std::string> shellLineForDosPath(machine::DosFileSystem& fs, std::string_view line,
                                               ShellRoute route) {
  std::string text = withoutLineEnd(line);
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  std::string word = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (!isDosPath(word)) return std::nullopt;
  std::optional<std::string> host = shellWordForDosPath(fs, word, route);
  if (!host) return std::nullopt;
  // A DOS batch file: its lines are shell lines here.
  return isBatchFile(word) ? "sh " + *host : *host;
}

std::string shellLineFor(machine::DosFileSystem& fs, std::string_view line) {
  if (std::optional<std::string> path = shellLineForDosPath(fs, line, ShellRoute::Script)) return *path;
  return withoutLineEnd(line);
}

}  // namespace host::terminal
