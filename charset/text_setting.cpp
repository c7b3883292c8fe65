#include "charset/text_setting.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace charset {

namespace {

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

}  // namespace

bool TextSetting::localeSaysUtf8(const Lookup& getenv) {
  // The first of them that is set and not empty decides, as for setlocale.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = getenv(name);
    if (!value || !*value) continue;
    const std::string v = lowered(value);
    return v.find("utf-8") != std::string::npos || v.find("utf8") != std::string::npos;
  }
  return false;
}

TextSetting TextSetting::parse(std::string_view value, bool localeUtf8) {
  const std::string v = lowered(value);
  if (v == "cp437") return TextSetting{false, false};
  if (v == "utf-8" || v == "utf8") return TextSetting{true, true};
  return TextSetting{true, localeUtf8};
}

TextSetting TextSetting::fromEnvironment(const Lookup& getenv) {
  const char* value = getenv("VELDRIX_TEXT");
  return parse(value ? value : "auto", localeSaysUtf8(getenv));
}

FileForm newTextForm(const TextSetting& setting) {
  FileForm f;
  f.encoding = setting.newTextsUtf8 ? Encoding::Utf8 : Encoding::Bytes;
  f.lineEnd = setting.newTextsUtf8 ? LineEnd::Lf : LineEnd::CrLf;
  return f;
}

FileForm writtenForm(const FileForm& own, const TextSetting& setting) {
  const FileForm byDefault = newTextForm(setting);
  FileForm f = own;
  if (f.encoding == Encoding::Either) f.encoding = byDefault.encoding;
  if (f.lineEnd == LineEnd::Unknown) f.lineEnd = byDefault.lineEnd;
  return f;
}

}  // namespace charset
