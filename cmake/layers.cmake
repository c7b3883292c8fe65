# The folders of the program, lowest first, and the folders each one may
# include.  The libraries link by this table and the include check
# (cmake/check_includes.cmake) reads the same table, so a dependency that
# runs upward fails both.  A folder may name only folders above it here.
# docs/architecture.md shows this table: the include check writes it there
# (cmake/architecture_doc.cmake).
#
# veldrix_layer(folder target HOLDS "what it holds" [DEPS folder...])

macro(veldrix_layer folder target)
  cmake_parse_arguments(LAYER "" "HOLDS" "DEPS" ${ARGN})
  list(APPEND VELDRIX_LAYER_FOLDERS ${folder})
  set(VELDRIX_LAYER_TARGET_${folder} ${target})
  set(VELDRIX_LAYER_HOLDS_${folder} "${LAYER_HOLDS}")
  set(VELDRIX_LAYER_DEPS_${folder} ${LAYER_DEPS})
endmacro()

set(VELDRIX_LAYER_FOLDERS "")

# Lowest of all: the PC character set (the glyph of every code) and the
# forms of the host's text files (UTF-8 or PC bytes, line ends), which the
# PC, both hosts and the program logic all meet.
veldrix_layer(charset veldrix_charset
              HOLDS "the PC character set and its glyphs, UTF-8, the form of a host text file (encoding, byte order mark, line ends) and the text setting")
# What the PC's clock, DOS and the calendar count days with.
veldrix_layer(dates veldrix_dates
              HOLDS "the Gregorian calendar on `<chrono>`: day counts, weekdays, leap years, month lengths (the PC's clock, DOS's date functions and the calendar count their days here)")
# The simulated PC, one folder a subsystem.  platform/ and the kernel see
# only the shared constants, the hardware's Machine and the typed calls.
veldrix_layer(pc/abi veldrix_pc_abi
              HOLDS "the constants and register layouts every side of the PC shares: BIOS data area, DOS errors and memory map, device information, far pointers, key strokes, printer status, video memory")
veldrix_layer(pc/hardware veldrix_pc_hardware
              HOLDS "the hardware: memory, ports, the vector table, the clock and its setting, the speaker, the `Machine` that holds them"
              DEPS dates pc/abi)
veldrix_layer(pc/bios veldrix_pc_bios HOLDS "the BIOS: keyboard, video, timer, printer" DEPS charset pc/abi pc/hardware)
veldrix_layer(pc/dos veldrix_pc_dos
              HOLDS "DOS: INT 21h and its drives, paths and short names, handles, memory, devices, date and time, critical errors"
              DEPS charset dates pc/abi pc/hardware)
veldrix_layer(pc/ems veldrix_pc_ems HOLDS "expanded memory, INT 67h" DEPS pc/abi pc/hardware)
veldrix_layer(pc/calls veldrix_pc_calls
              HOLDS "the typed calls a program makes into the PC (INT 10h, 16h, 17h, 21h, 67h): the caller's side"
              DEPS pc/abi pc/hardware)
veldrix_layer(pc veldrix_pc HOLDS "the PC assembled (`pc.h`): the `Machine` with its BIOS, DOS and EMS installed"
              DEPS charset pc/abi pc/hardware pc/bios pc/dos pc/ems)
veldrix_layer(platform veldrix_platform
              HOLDS "the operations the program logic uses on the machine: files, keyboard, screen, printer, clock, speaker, the kernel's calls"
              DEPS charset pc/abi pc/hardware pc/calls)
# The hosts that show the machine: they see only the PC.
veldrix_layer(host/terminal veldrix_terminal HOLDS "the real terminal: keys in, screen out"
              DEPS charset pc pc/abi pc/hardware pc/bios pc/dos)
veldrix_layer(host/shell veldrix_shell HOLDS "resident mode: the user's shell in a pty, libvterm, the console bridge"
              DEPS charset pc pc/abi pc/hardware pc/bios pc/dos host/terminal)
veldrix_layer(core veldrix_core
              HOLDS "`TextBuffer`, `EditorState`, `LoadState`, `AlarmQueue` and the armed-alarm state, `Program` and its hooks, the data segment, line scanning, `numericValue`"
              DEPS charset platform pc/abi pc/hardware)
# Beside the program logic: core and the PC's calls only.
veldrix_layer(kernel veldrix_kernel HOLDS "the resident kernel: start-up, hooks, swapping, pop-up and pop-down"
              DEPS core pc/abi pc/hardware pc/calls)
veldrix_layer(screen veldrix_screen HOLDS "screen writer, colours, status line, prompt line and its field, sounds"
              DEPS core platform)
veldrix_layer(editor veldrix_editor
              HOLDS "the editor core: text entry (line drawing included), cursor and redraw, commit and reset, line buffer, search and replace, reformat, the clear command"
              DEPS core screen)
# The tools, lowest first.  The pop-up cycle redraws the editor, asks on the
# prompt line and calls the kernel's interface (Activate, armAlarm,
# disarmAlarm); every file-using tool reports through the error report.
veldrix_layer(tools/popup veldrix_popup HOLDS "the pop-up cycle: going to sleep, alarm delivery, typing keys into DOS"
              DEPS charset core platform screen editor kernel)
veldrix_layer(tools/errors veldrix_errors HOLDS "the error report and the open-file table it closes"
              DEPS core platform screen tools/popup)
veldrix_layer(tools/filemanager veldrix_filemanager HOLDS "directory listing, line sort, directory commands"
              DEPS core platform screen editor tools/popup tools/errors)
veldrix_layer(tools/blocks veldrix_blocks
              HOLDS "block marking, copy, move, delete, fill, box, sums, centring, Alt-1 to Alt-4"
              DEPS core screen editor)
# The file-load dialogue opens the file manager's list.
veldrix_layer(tools/files veldrix_files
              HOLDS "load (sections included), save and quit, printing, viewers, data-file lookup"
              DEPS charset core platform screen editor tools/popup tools/errors tools/filemanager)
# iCalendar read and written with libical, for the calendar's own reading
# and for the command line.
veldrix_layer(tools/ics veldrix_ics
              HOLDS "iCalendar through libical: parsing with the broken line named, events to appointments (recurrences, time zones), appointments to one VCALENDAR"
              DEPS dates)
# The calendar reads its files through tools/files and sorts with the file
# manager's line sort; the reminder pass queues and arms the alarms it finds;
# an .ics file or folder is read through tools/ics.
veldrix_layer(tools/calendar veldrix_calendar
              HOLDS "calendar tables, calendar page and date stamp, appointment and holiday files, reminder pass, appointment lines to and from iCalendar's events, an .ics file or folder read as the appointment file"
              DEPS dates charset core platform screen editor tools/popup tools/errors tools/filemanager tools/files tools/ics)
# The alarm list loads its entries from a file through the reminder pass.
veldrix_layer(tools/alarms veldrix_alarms HOLDS "alarm list and its editing, keystroke capture, screen lock"
              DEPS core platform screen editor tools/popup kernel tools/calendar)
# The options reach the kernel (disk swapping) and every tool's records;
# the function keys load files through the data-file lookup.
veldrix_layer(tools/config veldrix_config HOLDS "command-line options, key file and function keys"
              DEPS core platform screen editor tools/errors tools/files kernel)
veldrix_layer(commands veldrix_commands
              HOLDS "the command layer: key dispatch, main loop, start-up and the commands that join several tools (Alt-N)"
              DEPS core screen editor tools/popup tools/errors tools/filemanager tools/blocks
                   tools/calendar tools/files tools/alarms tools/config)
# The arguments are checked with the options' own reading before the machine starts.
veldrix_layer(app veldrix HOLDS "the program: a host, the kernel and the command layer joined, and the calendar conversions of the command line"
              DEPS charset core platform pc pc/abi pc/hardware pc/dos host/terminal host/shell kernel commands tools/config
                   tools/calendar tools/files tools/ics)
