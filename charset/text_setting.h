#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "charset/text_form.h"

namespace charset {

// The form the host's text files take, a setting of the PC (its code
// page, as DOS reports it: function 66h):
//
//   VELDRIX_TEXT=auto    (default) each file is read as UTF-8 when it is
//                        UTF-8 the PC set can show, else byte for byte; a
//                        text that comes from no file is written in UTF-8
//                        when the locale (LC_ALL, LC_CTYPE, LANG) says
//                        UTF-8, else as PC bytes
//   VELDRIX_TEXT=utf-8   the same, texts from no file always UTF-8
//   VELDRIX_TEXT=cp437   every file read and written as PC bytes
//
// Texts keep the form of the file they were read from either way.
struct TextSetting {
  static constexpr uint16_t kPcCodePage = 437;
  static constexpr uint16_t kUtf8CodePage = 65001;

  // Files may be read as UTF-8.
  bool readsUtf8 = true;
  // The form of a text that comes from no file.
  bool newTextsUtf8 = false;

  using Lookup = std::function<const char*(const char*)>;
  static TextSetting fromEnvironment(const Lookup& getenv);
  static TextSetting parse(std::string_view value, bool localeUtf8);
  // Whether the locale's character set is UTF-8.
  static bool localeSaysUtf8(const Lookup& getenv);

  // As DOS reports them: the active code page is the new texts' form, the
  // system code page the form files may have.
  uint16_t activeCodePage() const { return newTextsUtf8 ? kUtf8CodePage : kPcCodePage; }
  uint16_t systemCodePage() const { return readsUtf8 ? kUtf8CodePage : kPcCodePage; }
  static TextSetting fromCodePages(uint16_t active, uint16_t system) {
    return TextSetting{system == kUtf8CodePage, active == kUtf8CodePage};
  }
  friend bool operator==(const TextSetting&, const TextSetting&) = default;
};

// The form of a text that comes from no file: UTF-8 with LF line ends, or
// PC bytes with CR LF, by the setting.
FileForm newTextForm(const TextSetting& setting);
// The form a text is written in: its own, the new texts' encoding where
// its own is either (pure ASCII) and their line end where it had none.
FileForm writtenForm(const FileForm& own, const TextSetting& setting);

}  // namespace charset
