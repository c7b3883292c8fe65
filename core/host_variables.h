#pragma once

// The variables the host sets in the program's DOS environment, as the
// SET lines of AUTOEXEC.BAT would (Process::environmentVariable reads them).
namespace core::host_variable {

// The FILE named on the command line, as a DOS path.
constexpr const char* kStartFile = "VXFILE";
// The user's own data folder, a DOS path ending in "\".
constexpr const char* kUserData = "VXUSERDATA";
// That folder as the user knows it on the host ("~/.local/share/veldrix").
constexpr const char* kUserDataText = "VXUSERDATATEXT";

}  // namespace core::host_variable
