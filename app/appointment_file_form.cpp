#include "app/appointment_file_form.h"

#include "tools/files/tab_expansion.h"

namespace app {

namespace {

constexpr char kCr = 13, kLf = 10, kEndOfFile = 26;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kKeystrokeMark = "stuff:";

}  // namespace

std::vector<std::string> appointmentFileLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (size_t i = 0; i < bytes.size() && bytes[i] != kEndOfFile; ++i) {
    const char c = bytes[i];
    // After "stuff:" a CR alone is the Enter key, kept in the line.
    if (c == kCr && line.find(kKeystrokeMark) != std::string::npos && (i + 1 >= bytes.size() || bytes[i + 1] != kLf)) {
      line.push_back(c);
      continue;
    }
    if (c == kCr || c == kLf) {
      if (c == kCr && i + 1 < bytes.size() && bytes[i + 1] == kLf) ++i;
      lines.push_back(files::expandTabsBeforeKeys(line));
      line.clear();
      open = false;
      continue;
    }
    if (c != 0) line.push_back(c);
    open = true;
  }
  if (open) lines.push_back(files::expandTabsBeforeKeys(line));
  return lines;
}

std::string newAppointmentFileBytes(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) (out += l) += kLineEnd;
  return out;
}

std::string appendedBytes(std::string_view existing, const std::vector<std::string>& lines) {
  std::string out;
  if (!existing.empty() && existing.back() != kLf && existing.back() != kCr) out += kLineEnd;
  return out + newAppointmentFileBytes(lines);
}

}  // namespace app
