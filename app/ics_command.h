#pragma once
#include "app/program_arguments.h"

namespace app {

// veldrix --import-ics: appointment lines from an .ics file or a folder of
// them, on standard output or appended to the appointment file.
int importIcs(const StartRequest& request);

// veldrix --export-ics: the appointment file as one VCALENDAR on standard
// output.
int exportIcs(const StartRequest& request);

}  // namespace app
