# The targets whose C++ sources keep the house dialect (STYLE.md) that a compiler can check: no C
# casts. GCC and Clang refuse an old-style cast in them as an error. A target joins the list
# once all its sources follow the dialect; a target of this list that a build does not have
# (the subset's stages on Windows, the benchmarks without Google Benchmark) is passed over.
#
# The macros of win32/include/windows.h are the Win32 API's own, written with C casts as
# Windows writes them; that header is a system header to the compiler (as the system's own is
# on Windows), so code that expands them is not answerable for their casts.
set(NUMPLACE_DIALECT_TARGETS
  # the program and its layers
  numplace numplace_app board solver ladder generator runtime runtime_entry draw port pictora-demo
  # the Win32 subset's stages
  win32_kernel win32_gdi win32_user win32_iconv win32_text win32_backends win32_codec
  win32_stdout
  # tools
  gdi_reference gdi-reference-check gdi-diff numplace-steps numplace_steps_input
  numplace_steps_batch
  # tests
  app_tests board_tests draw_tests port_tests runtime_tests test_platform gdi_reference_test
  win32_demo canvas_resize fuzz_problem_loader fuzz_gdi_reference fuzz_pixmap_loader
  solver_tests win32_tests stdout_utf8_test gtk_helpers_test numplace_steps_test
  batch_schedule_test fuzz_cp932 fuzz_driver_input ladder_tests
  generator_tests
  # benchmarks
  bench-solver bench-gdi bench-text bench-app bench-runtime bench-ladder bench-generate)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  foreach(target IN LISTS NUMPLACE_DIALECT_TARGETS)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast -Werror=old-style-cast>)
    endif()
  endforeach()
endif()
