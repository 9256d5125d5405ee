# Hardening flags for the Linux builds, as Debian builds its packages: checked buffer functions
# (_FORTIFY_SOURCE, which needs optimisation and would stand in the way of the sanitizers'
# own checks), stack protection, relocations read-only and bound at start-up, and
# position-independent programs. The Windows cross build and the libFuzzer build go without.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NUMPLACE_LIBFUZZER)
  return()
endif()
if(NOT NUMPLACE_SANITIZE)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
add_compile_options(-fstack-protector-strong)
add_link_options(-Wl,-z,relro,-z,now)
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
