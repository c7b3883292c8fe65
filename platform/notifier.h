#pragma once
#include <string_view>

namespace machine { class Machine; }

namespace platform {

// The notification device through its service: a notice (a title and a
// text) carried out of the program's window, to a notify program or the
// terminal as the machine's setting connects it.  Nothing here waits for
// it to be shown.
class Notifier {
 public:
  explicit Notifier(machine::Machine& m) : m_(m) {}
  // False when the device says the notice could not be passed on.
  bool send(std::string_view title, std::string_view text);
  // Whether a notice passed on earlier has failed since the last call.
  bool failed();

 private:
  machine::Machine& m_;
};

}  // namespace platform
