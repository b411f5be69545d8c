# Install rules and the Debian package: the program, its man page, its shell
# completions, its copyright file and its changelog.
include(GNUInstallDirs)

install(TARGETS bpmdelay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(BPMDELAY_MIDI)
  install(TARGETS bpmdelay-midi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Debian installs man pages and changelogs compressed; -n keeps the archive
# free of the build's time stamp, so the package is the same on every build.
# The copyright file and the changelog go where Debian looks for them,
# /usr/share/doc/bpmdelay.
find_program(BPMDELAY_GZIP gzip)
set(BPMDELAY_COMPRESSED_DOCUMENTS)
function(bpmdelay_install_document source destination)
  if(NOT BPMDELAY_GZIP)
    install(FILES ${source} DESTINATION ${destination})
    return()
  endif()
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${BPMDELAY_GZIP} -9nc ${source} > ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  install(FILES ${compressed} DESTINATION ${destination})
  set(BPMDELAY_COMPRESSED_DOCUMENTS ${BPMDELAY_COMPRESSED_DOCUMENTS} ${compressed} PARENT_SCOPE)
endfunction()
bpmdelay_install_document(${CMAKE_CURRENT_SOURCE_DIR}/doc/bpmdelay.1 ${CMAKE_INSTALL_MANDIR}/man1)
if(BPMDELAY_MIDI)
  bpmdelay_install_document(${CMAKE_CURRENT_SOURCE_DIR}/doc/bpmdelay-midi.1
    ${CMAKE_INSTALL_MANDIR}/man1)
endif()
bpmdelay_install_document(${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog ${CMAKE_INSTALL_DOCDIR})
if(BPMDELAY_COMPRESSED_DOCUMENTS)
  add_custom_target(bpmdelay_compressed_documents ALL DEPENDS ${BPMDELAY_COMPRESSED_DOCUMENTS})
endif()
install(FILES doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The installed programs are stripped, as a package's are: the debugging
# information of a build is several times the size of the program. The
# .comment section only names the compilers that built each part, and goes
# too.
set(BPMDELAY_INSTALLED_PROGRAMS bpmdelay)
if(BPMDELAY_MIDI)
  list(APPEND BPMDELAY_INSTALLED_PROGRAMS bpmdelay-midi)
endif()
foreach(program IN LISTS BPMDELAY_INSTALLED_PROGRAMS)
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}")
  if(CMAKE_STRIP)
    install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --strip-all --remove-section=.comment
      \"${installed}\" COMMAND_ERROR_IS_FATAL ANY)")
  elseif(CMAKE_OBJCOPY)
    install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
      \"${installed}\" COMMAND_ERROR_IS_FATAL ANY)")
  endif()
endforeach()

# lintian takes the program for a shared library without its prerequisites;
# the override says why it has none. It concerns the package alone, so a
# plain install leaves it out (a component of its own, below).
install(FILES cmake/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME bpmdelay COMPONENT package_only EXCLUDE_FROM_ALL)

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
# Each line of the description fits 80 columns with the space that the
# control file puts before it.
set(CPACK_PACKAGE_DESCRIPTION
  "bpmdelay asks a song's tempo in beats per minute and shows how many\n"
  "milliseconds a 1/4, 1/8, 1/16, 1/32 and 1/64 note last: the times to set\n"
  "on an echo or delay effect. It runs as a full-screen form in a terminal,\n"
  "or answers tempos given on the command line or through a pipe, in text,\n"
  "CSV or JSON. It also finds a tempo from taps on the keyboard or a MIDI\n"
  "pedal, and sends or follows MIDI clock.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES TRUE)
# Everything a plain install puts in place, and the package's own files.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};bpmdelay;ALL;/" "${CMAKE_BINARY_DIR};bpmdelay;package_only;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries the binary needs, found by dpkg-shlibdeps.
find_program(BPMDELAY_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BPMDELAY_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
