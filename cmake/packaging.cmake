# Install rules and the Debian package: the program, its man page and its
# shell completions.
include(GNUInstallDirs)

install(TARGETS bpmdelay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian installs man pages compressed; -n keeps the archive free of the
# build's time stamp, so the package is the same on every build.
set(BPMDELAY_MAN_PAGE ${CMAKE_CURRENT_SOURCE_DIR}/doc/bpmdelay.1)
find_program(BPMDELAY_GZIP gzip)
if(BPMDELAY_GZIP)
  set(BPMDELAY_MAN_PAGE_GZ ${CMAKE_CURRENT_BINARY_DIR}/bpmdelay.1.gz)
  add_custom_command(OUTPUT ${BPMDELAY_MAN_PAGE_GZ}
    COMMAND ${BPMDELAY_GZIP} -9nc ${BPMDELAY_MAN_PAGE} > ${BPMDELAY_MAN_PAGE_GZ}
    DEPENDS ${BPMDELAY_MAN_PAGE}
    COMMENT "Compressing the man page")
  add_custom_target(bpmdelay_man_page ALL DEPENDS ${BPMDELAY_MAN_PAGE_GZ})
  install(FILES ${BPMDELAY_MAN_PAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${BPMDELAY_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The completions go where each shell looks for those of installed packages,
# so that from the package they work with no set-up: bash-completion loads
# its file on first use, fish and Debian's zsh search their folders.
install(FILES completions/bpmdelay.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME bpmdelay)
install(FILES completions/_bpmdelay DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES completions/bpmdelay.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

set(CPACK_PACKAGE_NAME bpmdelay)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "bpmdelay maintainers")
set(CPACK_PACKAGE_CONTACT "bpmdelay maintainers <maintainers@bpmdelay.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "delay times in milliseconds per note for a song's tempo")
set(CPACK_PACKAGE_DESCRIPTION
  "bpmdelay asks a song's tempo in beats per minute and shows how many milliseconds\n"
  "a 1/4, 1/8, 1/16, 1/32 and 1/64 note last: the times to set on an echo or delay\n"
  "effect. It runs as a full-screen form in a terminal, or answers tempos given\n"
  "on the command line or through a pipe.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries the binary needs, found by dpkg-shlibdeps.
find_program(BPMDELAY_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BPMDELAY_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
