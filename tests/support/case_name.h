#pragma once
#include <string>

namespace testing_support {

// Names each instance of a parameterised test by its case's `name`, so a
// failure says which row of the table broke.
struct CaseName {
  template <class Info>
  std::string operator()(const Info& tested) const {
    return std::string(tested.param.name);
  }
};

}  // namespace testing_support
