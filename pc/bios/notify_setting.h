#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

// What the notification device is connected to.  fromEnvironment reads
//
//   VELDRIX_NOTIFY=command:notify-send    each notice runs the program, its
//                                         words (split at blanks, no shell)
//                                         followed by the title and the text
//   VELDRIX_NOTIFY=terminal               each notice goes to the terminal
//                                         as its own notification, where the
//                                         terminal has said it shows one
//   VELDRIX_NOTIFY=command:...,terminal   both (a comma ends the command)
//
// Unset, empty or anything else: nothing is connected.
struct NotifySetting {
  std::vector<std::string> command;  // the program, then words before the title
  bool terminal = false;

  bool connected() const { return terminal || !command.empty(); }

  static NotifySetting parse(std::string_view value);
  static NotifySetting fromEnvironment(const std::function<const char*(const char*)>& getenv);
};

}  // namespace machine
