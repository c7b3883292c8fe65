# Installing like any other program: the executable in bin, its data files
# in share/veldrix (where it looks for them), the manual page and the docs.
include(GNUInstallDirs)

install(TARGETS veldrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/veldrix)
install(FILES ${CMAKE_SOURCE_DIR}/docs/veldrix.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME veldrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Veldrix maintainers <maintainers@veldrix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pop-up desk accessory: text editor, calendar, alarms, screen lock")
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen 80x25 text editor with a file manager, a month calendar, reminders, timed alarms and a password screen lock, running on a small simulated PC in a terminal. It can stay resident over the user's shell and pop up on a hot key.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
# The shared libraries it really links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)
