#pragma once
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

// A second user of the machine for the length of a test, made with useradd
// and removed after; none when the tests do not run as root.
class OtherUser {
 public:
  explicit OtherUser(const std::string& name) : name_(name + std::to_string(getpid() % 100000)) {
    if (geteuid() != 0) return;
    std::string add = "useradd -M -N -s /usr/sbin/nologin " + name_ + " >/dev/null 2>&1";
    if (std::system(add.c_str()) != 0) return;
    if (passwd* pw = getpwnam(name_.c_str())) uid_ = pw->pw_uid;
  }
  ~OtherUser() {
    if (uid_) std::system(("userdel " + name_ + " >/dev/null 2>&1").c_str());
  }
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

  // The user's id, or nothing when it could not be made.
  std::optional<uid_t> uid() const { return uid_; }

 private:
  std::string name_;
  std::optional<uid_t> uid_;
};

}  // namespace testing_support
