# What `cmake --install` puts under the prefix, and the packages cpack makes of it: a Debian
# package (cpack -G DEB) on Linux, a zip of the programs (cpack -G ZIP) for Windows.
include(GNUInstallDirs)
# Where the programs go under the prefix. The Windows zip holds them with the sample problem
# beside them, at its top: numplace reads problem.txt from its working directory, the program's
# folder when started from Explorer. (A variable of our own, so that a folder configured before
# keeps no other value in its cache.)
if(WIN32)
  set(NUMPLACE_INSTALL_BINDIR .)
else()
  set(NUMPLACE_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()

if(WIN32)
  install(FILES samples/problem.txt DESTINATION ${NUMPLACE_INSTALL_BINDIR})
else()
  install(FILES samples/problem.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/numplace)

  # The launcher finds the program beside itself and the sample problem from there, so that it
  # works under any prefix, DESTDIR and the package's /usr included.
  file(RELATIVE_PATH NUMPLACE_BIN_TO_DATA /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR})
  configure_file(data/numplace-play.in numplace-play @ONLY)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/numplace-play DESTINATION ${NUMPLACE_INSTALL_BINDIR})

  install(FILES data/numplace.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES data/numplace.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

  install(CODE "
    set(NUMPLACE_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
    set(NUMPLACE_VERSION ${PROJECT_VERSION})
    set(NUMPLACE_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    set(NUMPLACE_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/install_man_pages.cmake\")")
endif()

set(CPACK_PACKAGE_NAME numplace)
set(CPACK_PACKAGE_VENDOR "numplace developers")
set(CPACK_PACKAGE_CONTACT "numplace developers <numplace@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "9x9 number-placement puzzles solved one human reasoning step at a time")
set(CPACK_PACKAGE_DESCRIPTION
  "numplace shows a 9x9 board in a window and solves it the way a person works on paper, one
reasoning step at a time, framing the region each step examined and colouring the cells it
reasoned from, ruled out and filled. It never guesses. numplace-steps runs the same solver
without a window, on one problem or a whole file of them, and prints each step's trace.")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x86_64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
  # The libraries come from what the programs link (dpkg-shlibdeps, from dpkg-dev); the font is
  # found through fontconfig when the program runs, so it is named here.
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    message(STATUS "no dpkg-shlibdeps: the Debian package names only the font as its dependency")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
endif()
include(CPack)
