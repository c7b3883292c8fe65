# The folders of the program, lowest first, and the folders each one may
# include.  The libraries link by this table and the include check
# (cmake/check_includes.cmake) reads the same table, so a dependency that
# runs upward fails both.  A folder may name only folders above it here.
#
# veldrix_layer(folder target [DEPS folder...])

macro(veldrix_layer folder target)
  cmake_parse_arguments(LAYER "" "" "DEPS" ${ARGN})
  list(APPEND VELDRIX_LAYER_FOLDERS ${folder})
  set(VELDRIX_LAYER_TARGET_${folder} ${target})
  set(VELDRIX_LAYER_DEPS_${folder} ${LAYER_DEPS})
endmacro()

set(VELDRIX_LAYER_FOLDERS "")

# The machine and the platform operations on it.
veldrix_layer(platform/machine veldrix_machine)
veldrix_layer(platform veldrix_platform DEPS platform/machine)
# The hosts that show the machine: they see only the machine.
veldrix_layer(host/terminal veldrix_terminal DEPS platform/machine)
veldrix_layer(host/shell veldrix_shell DEPS platform/machine host/terminal)
# The shared records and Program.
veldrix_layer(core veldrix_core DEPS platform platform/machine)
# The resident kernel, beside the program logic: core and below only.
veldrix_layer(kernel veldrix_kernel DEPS core platform/machine)
# Screen output, status line and prompt line.
veldrix_layer(screen veldrix_screen DEPS core platform)
# The editor core: text entry, cursor and redraw, commit, line buffer,
# search and replace, reformat, the clear command.
veldrix_layer(editor veldrix_editor DEPS core screen)
# The tools, lowest first.  The pop-up cycle, then the error report and the
# open-file table, which every file-using tool reports through.
# The pop-up cycle redraws the editor, asks on the prompt line and calls
# the kernel's interface (Activate, armAlarm, disarmAlarm).
veldrix_layer(popup veldrix_popup DEPS core platform screen editor kernel)
veldrix_layer(errors veldrix_errors DEPS core platform screen popup)
veldrix_layer(filemanager veldrix_filemanager DEPS core platform screen editor popup errors)
veldrix_layer(blocks veldrix_blocks DEPS core screen editor)
veldrix_layer(files veldrix_files DEPS core platform screen editor popup errors filemanager)
# The calendar page, its files and the reminder pass, which queues and
# arms the alarms it finds.
veldrix_layer(calendar veldrix_calendar DEPS core platform screen editor popup errors filemanager files)
# The alarm list loads its entries from a file through the reminder pass.
veldrix_layer(alarms veldrix_alarms DEPS core platform screen editor popup kernel calendar)
# The options reach the kernel (disk swapping) and every tool's records;
# the function keys load files through the data-file lookup.
veldrix_layer(config veldrix_config DEPS core platform screen editor errors files kernel)
# The command layer: key dispatch, main loop, start-up and the commands
# that join several tools.
veldrix_layer(editor/commands veldrix_commands
              DEPS core screen editor popup errors filemanager blocks calendar files alarms config)
# The program: the command layer, the kernel and a host joined.
# The arguments are checked with the options' own reading before the machine starts.
veldrix_layer(app veldrix DEPS core platform platform/machine host/terminal host/shell kernel editor/commands config)
