# Installing like any other program: the executable in bin, its data files
# in share/veldrix (where it looks for them), the manual page and the docs;
# the Debian package as the distribution's own would be (lintian clean).
include(GNUInstallDirs)

set(VELDRIX_MAINTAINER "Veldrix maintainers <maintainers@users.noreply.c-seed-9d14568f.example>"
    CACHE STRING "The package's maintainer: name <address>")

# The manual page and the changelog go compressed, without time stamps.
find_program(GZIP gzip REQUIRED)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(VELDRIX_COMPRESSED "")
foreach(pair "docs/veldrix.1;${CMAKE_SOURCE_DIR}/docs/veldrix.1" "changelog;${CMAKE_BINARY_DIR}/packaging/changelog")
  list(GET pair 0 name)
  list(GET pair 1 source)
  get_filename_component(base ${name} NAME)
  set(out ${CMAKE_BINARY_DIR}/packaging/${base}.gz)
  add_custom_command(OUTPUT ${out} COMMAND sh -c "'${GZIP}' -9n -c '${source}' > '${out}'" DEPENDS ${source} VERBATIM)
  list(APPEND VELDRIX_COMPRESSED ${out})
endforeach()
add_custom_target(veldrix_compressed_docs ALL DEPENDS ${VELDRIX_COMPRESSED})

install(TARGETS veldrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/veldrix)
install(FILES ${CMAKE_BINARY_DIR}/packaging/veldrix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
              ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME veldrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VELDRIX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELDRIX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pop-up desk accessory: text editor, calendar, alarms, screen lock")
# One description line each, as the package format wants them.
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen 80x25 text editor with a file manager, a month calendar,
reminders, timed alarms and a password screen lock, running on a small
simulated PC in a terminal. It can stay resident over the user's shell
and pop up on a hot key.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
# The shared libraries it really links, found by dpkg-shlibdeps; beside
# them libical's package, which dpkg-shlibdeps cannot see: the program
# loads libical only when a calendar needs it (tools/ics/libical.cpp).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
find_program(DPKG_QUERY dpkg-query)
if(DPKG_QUERY)
  execute_process(COMMAND ${DPKG_QUERY} -S ${VELDRIX_LIBICAL_FILE} OUTPUT_VARIABLE ical_owner
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE ical_owner_status ERROR_QUIET)
  if(ical_owner_status EQUAL 0 AND ical_owner MATCHES "^([^:,]+)")
    set(CPACK_DEBIAN_PACKAGE_DEPENDS ${CMAKE_MATCH_1})
  else()
    message(WARNING "no package holds ${VELDRIX_LIBICAL_FILE}: the Debian package will not depend on libical")
  endif()
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
