# The runtime as a library for programs outside the tree, installed only on request:
#
#     cmake --install build --component development --prefix PREFIX
#
# puts pictora.h under include/pictora, the static libraries that implement it under
# lib/pictora, a CMake package (find_package(pictora), target pictora::pictora) and pictora.pc.
# A full install, and so the packages cpack makes, leaves all of it out (EXCLUDE_FROM_ALL).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PICTORA_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/pictora)
# A folder of their own, as the libraries' short names (runtime, draw, port) are common ones.
set(PICTORA_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/pictora)
set(PICTORA_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/pictora)

# The process entry for installed programs. In the tree `pictora` adds the entry's object to
# each program; an installed package cannot name that object, so the same source is an archive
# here, whose main the linker takes because the C library's start-up asks for main (the
# application's own is pictora_main).
if(NOT WIN32)
  add_library(pictora_entry STATIC ${PROJECT_SOURCE_DIR}/runtime/posix_entry.cpp)
  target_link_libraries(pictora_entry PRIVATE win32 win32_stdout)
endif()

# pictora::pictora of the installed package: what `pictora` gives in the tree, the entry as
# that archive.
add_library(pictora_package INTERFACE)
set_target_properties(pictora_package PROPERTIES EXPORT_NAME pictora)
target_link_libraries(pictora_package INTERFACE runtime)
if(WIN32)
  target_link_options(pictora_package INTERFACE -mwindows)
else()
  target_link_libraries(pictora_package INTERFACE pictora_entry win32_stdout)
endif()
if(NUMPLACE_SANITIZE)
  target_link_options(pictora_package INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(pictora_api INTERFACE
  $<INSTALL_INTERFACE:${PICTORA_INSTALL_INCLUDEDIR}>)

set(pictora_targets pictora_package pictora_api runtime draw port win32)
if(NOT WIN32)
  list(APPEND pictora_targets pictora_entry win32_kernel win32_text win32_gdi win32_user
    win32_backends win32_headers win32_private win32_codec win32_stdout)
endif()
install(TARGETS ${pictora_targets} EXPORT pictora
  ARCHIVE DESTINATION ${PICTORA_INSTALL_LIBDIR} COMPONENT development EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/runtime/pictora.h
  DESTINATION ${PICTORA_INSTALL_INCLUDEDIR} COMPONENT development EXCLUDE_FROM_ALL)
install(EXPORT pictora NAMESPACE pictora:: FILE pictoraTargets.cmake
  DESTINATION ${PICTORA_INSTALL_CMAKEDIR} COMPONENT development EXCLUDE_FROM_ALL)

configure_file(${PROJECT_SOURCE_DIR}/cmake/pictoraConfig.cmake.in pictoraConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/pictoraConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pictoraConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/pictoraConfigVersion.cmake
  DESTINATION ${PICTORA_INSTALL_CMAKEDIR} COMPONENT development EXCLUDE_FROM_ALL)

# pictora.pc finds the prefix from its own folder, so that it holds under any --prefix or DESTDIR.
# The static libraries come with their whole link line; the libraries that GTK, X11, Xext, FreeType
# and fontconfig bring are in Requires, as a program links all of them.
file(RELATIVE_PATH PICTORA_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" PICTORA_PC_TO_PREFIX "${PICTORA_PC_TO_PREFIX}")
set(PICTORA_PC_CFLAGS "-I\${includedir}")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT NUMPLACE_LIBFUZZER)
  string(APPEND PICTORA_PC_CFLAGS " -finput-charset=UTF-8 -fexec-charset=CP932")
endif()
if(WIN32)
  set(PICTORA_PC_REQUIRES "")
  set(PICTORA_PC_LIBS "-L\${libdir} -lruntime -ldraw -lport -luser32 -lgdi32 -lkernel32 -lshlwapi -mwindows")
else()
  set(PICTORA_PC_REQUIRES "freetype2 fontconfig")
  if(NUMPLACE_GTK)
    string(APPEND PICTORA_PC_REQUIRES " gtk+-3.0 x11 xext")
  endif()
  # The subset's window, drawing and backend stages call each other: one group for the linker.
  set(PICTORA_PC_LIBS "-L\${libdir} -lpictora_entry -Wl,--start-group -lruntime -ldraw -lport -lwin32_stdout -lwin32_user -lwin32_gdi -lwin32_backends -lwin32_text -lwin32_kernel -lwin32_codec -Wl,--end-group")
endif()
if(NUMPLACE_SANITIZE)
  string(APPEND PICTORA_PC_LIBS " -fsanitize=address,undefined")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/pictora.pc.in pictora.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pictora.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development EXCLUDE_FROM_ALL)
