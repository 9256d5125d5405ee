# Run by `cmake --install` (and cpack): writes the manual pages under the prefix being installed,
# so that the places they name are those of this installation (/usr for the Debian package,
# whatever the build was configured with), compressed as Debian installs them (gzip is part of
# every Debian system), and the changelog beside the copyright file, compressed the same way.
# Given: NUMPLACE_SOURCE_DIR, NUMPLACE_BINARY_DIR, NUMPLACE_VERSION, NUMPLACE_DATADIR,
# NUMPLACE_MANDIR, NUMPLACE_DOCDIR.
set(PROJECT_VERSION ${NUMPLACE_VERSION})
set(NUMPLACE_SAMPLE ${CMAKE_INSTALL_PREFIX}/${NUMPLACE_DATADIR}/numplace/sample/problem.txt)
set(man1 $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${NUMPLACE_MANDIR}/man1)
# Readable by all whatever the umask, as a package's files must be.
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
foreach(page numplace.1 numplace-steps.1)
  message(STATUS "Installing: ${man1}/${page}.gz")
  configure_file(${NUMPLACE_SOURCE_DIR}/data/${page} ${man1}/${page} @ONLY
    FILE_PERMISSIONS ${readable})
  execute_process(COMMAND gzip -n -9 -f ${man1}/${page} COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${man1}/${page}.gz)
endforeach()
# numplace-play is described on numplace's page.
message(STATUS "Installing: ${man1}/numplace-play.1.gz")
file(CREATE_LINK numplace.1.gz ${man1}/numplace-play.1.gz SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${man1}/numplace-play.1.gz)

set(doc $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${NUMPLACE_DOCDIR})
message(STATUS "Installing: ${doc}/changelog.gz")
file(COPY ${NUMPLACE_BINARY_DIR}/changelog DESTINATION ${doc} FILE_PERMISSIONS ${readable})
execute_process(COMMAND gzip -n -9 -f ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${doc}/changelog.gz)
