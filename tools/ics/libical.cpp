/*
 * Loads libical at run time and looks up each function of the table by its name.
 */
#include "tools/ics/libical.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace ics {

namespace {

Libical load() {
  // The handle is never closed, so the table's pointers stay valid until the process ends.
  void* library = ::dlopen(VELDRIX_LIBICAL_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!library) throw std::runtime_error(std::string("iCalendar needs ") + VELDRIX_LIBICAL_SONAME + ": " + ::dlerror());
  Libical table;
  auto find = [&](auto& entry, const char* name) {
    void* symbol = ::dlsym(library, name);
    if (!symbol) throw std::runtime_error(std::string(VELDRIX_LIBICAL_SONAME) + " lacks " + name);
    // POSIX makes dlsym's object pointer convertible to a function pointer.
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(symbol);
  };
#define VELDRIX_LIBICAL_FIND(name) find(table.name, #name);
  VELDRIX_LIBICAL_FUNCTIONS(VELDRIX_LIBICAL_FIND)
#undef VELDRIX_LIBICAL_FIND
  return table;
}

}  // namespace

const Libical& ical() {
  // Initialised once, even with several threads calling; if load() throws, the next call tries
  // again.
  static const Libical table = load();
  return table;
}

}  // namespace ics
