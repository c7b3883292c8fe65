#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The lines of an appointment file's bytes, as the program reads a text:
// CR LF, LF or CR ends a line, Ctrl-Z ends the file, tabs expanded.
std::vector<std::string> appointmentFileLines(std::string_view bytes);

// Lines (in the PC's character set) as the bytes of a new appointment file.
std::string newAppointmentFileBytes(const std::vector<std::string>& lines);

// The bytes that append lines to a file holding `existing`, in that
// file's own form; a last line without its end is ended first.
std::string appendedBytes(std::string_view existing, const std::vector<std::string>& lines);

}  // namespace app
