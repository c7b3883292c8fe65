#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "charset/text_setting.h"

namespace app {

// The lines of an appointment file's bytes as the program reads its text:
// in the PC's character set (a UTF-8 file decoded), CR LF, LF or CR ending
// a line, Ctrl-Z ending the file, tabs expanded.
std::vector<std::string> appointmentFileLines(std::string_view bytes, const charset::TextSetting& setting);

// Lines of PC text as a new file of their own: the form of a text that
// comes from no file.
std::string newAppointmentFileBytes(const std::vector<std::string>& lines, const charset::TextSetting& setting);

// The bytes that append lines to a file holding `existing`, in that file's
// own form (encoding, line end); a last line without its end is ended first.
std::string appendedBytes(std::string_view existing, const std::vector<std::string>& lines,
                          const charset::TextSetting& setting);

}  // namespace app
