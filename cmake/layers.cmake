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

veldrix_layer(platform/machine veldrix_machine)
veldrix_layer(platform veldrix_platform DEPS platform/machine)
veldrix_layer(host/terminal veldrix_terminal DEPS platform/machine)
veldrix_layer(core veldrix_core DEPS platform platform/machine)
veldrix_layer(kernel veldrix_kernel DEPS core platform/machine)
veldrix_layer(screen veldrix_screen DEPS core platform platform/machine editor)
veldrix_layer(calendar veldrix_calendar DEPS core)
veldrix_layer(alarms veldrix_alarms DEPS core calendar screen)
veldrix_layer(popup veldrix_popup DEPS core platform)
veldrix_layer(config veldrix_config DEPS core)
veldrix_layer(editor veldrix_editor DEPS core screen alarms blocks calendar config filemanager files popup)
veldrix_layer(blocks veldrix_blocks DEPS core screen editor)
veldrix_layer(files veldrix_files DEPS core platform platform/machine screen editor calendar filemanager popup)
veldrix_layer(filemanager veldrix_filemanager DEPS core platform screen editor files)
veldrix_layer(app veldrix DEPS core platform platform/machine host/terminal kernel editor)
