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

# Who answers for the packages: the Debian package's Maintainer, its copyright file's contact
# and its changelog's signature.
set(NUMPLACE_MAINTAINER "numplace developers <developers@numplace.org>" CACHE STRING
  "Name and address of the packages' maintainer")

if(WIN32)
  install(FILES samples/problem.txt DESTINATION ${NUMPLACE_INSTALL_BINDIR})
else()
  # The sample lives apart from the play folder ($XDG_DATA_HOME/numplace, the same folder as
  # share/numplace under the prefix ~/.local): installing, upgrading and removing by the install
  # manifest then never touch the user's problem.txt there. Only the launcher copies the sample,
  # into a folder that has none.
  install(FILES samples/problem.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/numplace/sample)

  # The launcher finds the program beside itself and the sample problem from there, so that it
  # works under any prefix, DESTDIR and the package's /usr included.
  file(RELATIVE_PATH NUMPLACE_BIN_TO_DATA /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR})
  configure_file(data/numplace-play.in numplace-play @ONLY)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/numplace-play DESTINATION ${NUMPLACE_INSTALL_BINDIR})

  install(FILES data/numplace.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES data/org.numplace.numplace.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES data/numplace.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  # Drawn for each size (data/icons): the scalable icon's digits blur below 32 pixels.
  foreach(size 16 24 32 48)
    install(FILES data/icons/numplace-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME numplace.png)
  endforeach()

  # The licence in the form Debian reads (copyright), and the changelog, compressed with the
  # manual pages below.
  configure_file(data/debian/copyright.in copyright @ONLY)
  configure_file(data/debian/changelog.in changelog @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

  install(CODE "
    set(NUMPLACE_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
    set(NUMPLACE_BINARY_DIR \"${PROJECT_BINARY_DIR}\")
    set(NUMPLACE_VERSION ${PROJECT_VERSION})
    set(NUMPLACE_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    set(NUMPLACE_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
    set(NUMPLACE_DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/install_man_pages.cmake\")")
endif()

set(CPACK_PACKAGE_NAME numplace)
set(CPACK_PACKAGE_VENDOR "numplace developers")
set(CPACK_PACKAGE_CONTACT "${NUMPLACE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "9x9 number-placement puzzles solved one human reasoning step at a time")
# Lines of the description shorter than 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
  "numplace shows a 9x9 board in a window and solves it the way a person works
on paper, one reasoning step at a time, framing the region each step examined
and colouring the cells it reasoned from, ruled out and filled. It never
guesses. numplace-steps runs the same solver without a window, on one problem
or a whole file of them, and prints each step's trace.")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x86_64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # Not games: Debian puts a game's programs in /usr/games and its manuals in section 6, while
  # these install to bin/ under any prefix (~/.local too), with manuals in section 1, the
  # driver being a command-line tool; Debian's own solver and generator of these puzzles sits in
  # misc the same way.
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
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
# A project that takes this tree in as a subproject makes packages of its own.
if(PROJECT_IS_TOP_LEVEL)
  include(CPack)
endif()
