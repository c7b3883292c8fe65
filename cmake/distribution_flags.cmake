# A Release build takes the distribution's compiler and linker flags, as a
# Debian package build would: the stack protector, fortified functions,
# read-only relocations bound at start (dpkg-buildflags with every
# hardening feature).  -DVELDRIX_DISTRIBUTION_FLAGS=OFF leaves them out.
option(VELDRIX_DISTRIBUTION_FLAGS "Release builds take dpkg-buildflags' hardened flags" ON)

if(VELDRIX_DISTRIBUTION_FLAGS AND CMAKE_BUILD_TYPE STREQUAL "Release")
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                              ${DPKG_BUILDFLAGS} --get ${kind}
                      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                      OUTPUT_VARIABLE VELDRIX_DPKG_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE)
    endforeach()
    string(APPEND CMAKE_CXX_FLAGS " ${VELDRIX_DPKG_CPPFLAGS} ${VELDRIX_DPKG_CXXFLAGS}")
    string(APPEND CMAKE_EXE_LINKER_FLAGS " ${VELDRIX_DPKG_LDFLAGS}")
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${VELDRIX_DPKG_LDFLAGS}")
  else()
    message(WARNING "dpkg-buildflags not found: the Release build lacks the distribution's hardening flags")
  endif()
endif()
