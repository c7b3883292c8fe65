# The folders of the program, lowest first, and the folders each one may
# include.  The libraries link by this table and the include check
# (cmake/check_includes.cmake) reads the same table, so a dependency that
# runs upward fails both.  A folder may name only folders above it here.
# docs/architecture.md shows this table; the include check writes it.
#
# veldrix_layer(folder target [DEPS folder...])

macro(veldrix_layer folder target)
  cmake_parse_arguments(LAYER "" "" "DEPS" ${ARGN})
  list(APPEND VELDRIX_LAYER_FOLDERS ${folder})
  set(VELDRIX_LAYER_TARGET_${folder} ${target})
  set(VELDRIX_LAYER_DEPS_${folder} ${LAYER_DEPS})
endmacro()

set(VELDRIX_LAYER_FOLDERS "")

# The Gregorian calendar on <chrono>: days, weekdays, leap years, month
# lengths, for the PC's clock, DOS and the calendar alike.
veldrix_layer(dates veldrix_dates)
# The simulated PC, one folder a subsystem.  Constants and register layouts
# every side of the PC shares (BIOS data area, DOS error codes, far pointers).
veldrix_layer(pc/abi veldrix_pc_abi)
# The hardware: memory, ports, the vector table, the clock, the Machine.
veldrix_layer(pc/hardware veldrix_pc_hardware DEPS dates pc/abi)
# The BIOS: keyboard, video, timer, printer.
veldrix_layer(pc/bios veldrix_pc_bios DEPS pc/abi pc/hardware)
# DOS: INT 21h and its drives, handles, memory and devices.
veldrix_layer(pc/dos veldrix_pc_dos DEPS dates pc/abi pc/hardware)
# Expanded memory, INT 67h.
veldrix_layer(pc/ems veldrix_pc_ems DEPS pc/abi pc/hardware)
# The typed calls a program makes into the PC (INT 10h, 16h, 17h, 21h,
# 67h): the caller's side, all the kernel and platform/ see of the PC.
veldrix_layer(pc/calls veldrix_pc_calls DEPS pc/abi pc/hardware)
# The PC assembled: the Machine with its BIOS, DOS and EMS installed.
veldrix_layer(pc veldrix_pc DEPS pc/abi pc/hardware pc/bios pc/dos pc/ems)
# The operations the program logic uses on the machine.
veldrix_layer(platform veldrix_platform DEPS pc/abi pc/hardware pc/calls pc/dos)
# The hosts that show the machine: they see only the PC.
veldrix_layer(host/terminal veldrix_terminal DEPS pc pc/abi pc/hardware pc/bios pc/dos)
veldrix_layer(host/shell veldrix_shell DEPS pc pc/abi pc/hardware pc/bios pc/dos host/terminal)
# The shared records and Program.
veldrix_layer(core veldrix_core DEPS platform pc/abi pc/hardware)
# The resident kernel, beside the program logic: core and the PC's calls only.
veldrix_layer(kernel veldrix_kernel DEPS core pc/abi pc/hardware pc/calls)
# Screen output, status line and prompt line.
veldrix_layer(screen veldrix_screen DEPS core platform)
# The editor core: text entry, cursor and redraw, commit, line buffer,
# search and replace, reformat, the clear command.
veldrix_layer(editor veldrix_editor DEPS core screen)
# The tools, lowest first.  The pop-up cycle, then the error report and the
# open-file table, which every file-using tool reports through.
# The pop-up cycle redraws the editor, asks on the prompt line and calls
# the kernel's interface (Activate, armAlarm, disarmAlarm).
veldrix_layer(tools/popup veldrix_popup DEPS core platform screen editor kernel)
veldrix_layer(tools/errors veldrix_errors DEPS core platform screen tools/popup)
veldrix_layer(tools/filemanager veldrix_filemanager DEPS core platform screen editor tools/popup tools/errors)
veldrix_layer(tools/blocks veldrix_blocks DEPS core screen editor)
veldrix_layer(tools/files veldrix_files DEPS core platform screen editor tools/popup tools/errors tools/filemanager)
# The calendar page, its files and the reminder pass, which queues and
# arms the alarms it finds.
veldrix_layer(tools/calendar veldrix_calendar
              DEPS dates core platform screen editor tools/popup tools/errors tools/filemanager tools/files)
# The alarm list loads its entries from a file through the reminder pass.
veldrix_layer(tools/alarms veldrix_alarms DEPS core platform screen editor tools/popup kernel tools/calendar)
# The options reach the kernel (disk swapping) and every tool's records;
# the function keys load files through the data-file lookup.
veldrix_layer(tools/config veldrix_config DEPS core platform screen editor tools/errors tools/files kernel)
# The command layer: key dispatch, main loop, start-up and the commands
# that join several tools.
veldrix_layer(commands veldrix_commands
              DEPS core screen editor tools/popup tools/errors tools/filemanager tools/blocks
                   tools/calendar tools/files tools/alarms tools/config)
# The program: the command layer, the kernel and a host joined.
# The arguments are checked with the options' own reading before the machine starts.
veldrix_layer(app veldrix DEPS core platform pc pc/abi pc/hardware pc/dos host/terminal host/shell
              kernel commands tools/config)
