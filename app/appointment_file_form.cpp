#include "app/appointment_file_form.h"

#include "charset/form_detector.h"
#include "charset/text_form.h"
#include "tools/calendar/summary_text.h"
#include "tools/files/tab_expansion.h"

namespace app {

namespace {

constexpr char kCr = 13, kLf = 10, kEndOfFile = 26;
constexpr std::string_view kKeystrokeMark = "stuff:";

std::string_view textPart(std::string_view bytes) { return bytes.substr(0, bytes.find(char(kEndOfFile))); }

charset::FileForm formOf(std::string_view bytes, const charset::TextSetting& setting) {
  charset::FormDetector detector;
  detector.feed(textPart(bytes));
  return detector.result(setting.readsUtf8);
}

std::string encoded(const std::vector<std::string>& lines, const charset::FileForm& form) {
  std::string out;
  for (const std::string& l : lines) {
    charset::appendEncoded(out, l, form.encoding);
    out += charset::lineEndBytes(form.lineEnd);
  }
  return out;
}

}  // namespace

std::vector<std::string> appointmentFileLines(std::string_view bytes, const charset::TextSetting& setting) {
  const charset::FileForm form = formOf(bytes, setting);
  std::string_view text = textPart(bytes);
  if (form.byteOrderMark) text.remove_prefix(charset::kByteOrderMark.size());
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  auto end = [&] {
    const std::string pc = form.encoding == charset::Encoding::Utf8 ? calendar::pcTextOf(line) : line;
    lines.push_back(files::expandTabsBeforeKeys(pc));
    line.clear();
    open = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // After "stuff:" a CR alone is the Enter key, kept in the line.
    if (c == kCr && line.find(kKeystrokeMark) != std::string::npos && (i + 1 >= text.size() || text[i + 1] != kLf)) {
      line.push_back(c);
      continue;
    }
    if (c == kCr || c == kLf) {
      if (c == kCr && i + 1 < text.size() && text[i + 1] == kLf) ++i;
      end();
      continue;
    }
    if (c != 0) line.push_back(c);
    open = true;
  }
  if (open) end();
  return lines;
}

std::string newAppointmentFileBytes(const std::vector<std::string>& lines, const charset::TextSetting& setting) {
  return encoded(lines, charset::newTextForm(setting));
}

std::string appendedBytes(std::string_view existing, const std::vector<std::string>& lines,
                          const charset::TextSetting& setting) {
  if (existing.empty()) return newAppointmentFileBytes(lines, setting);
  const charset::FileForm form = charset::writtenForm(formOf(existing, setting), setting);
  std::string out;
  if (!form.finalLineEnd) out += charset::lineEndBytes(form.lineEnd);
  return out + encoded(lines, form);
}

}  // namespace app
