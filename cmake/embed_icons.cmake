# The program's icons (data/icons/numplace-SIZE.png) as bytes in a source file, so that a window
# shows the program's own icon also from a build that was never installed. The file is written
# again when an icon changes.
#   embed_icons(OUTPUT_CPP)
function(embed_icons output)
  set(arrays "")
  set(table "")
  foreach(size 16 24 32 48)
    set(png ${PROJECT_SOURCE_DIR}/data/icons/numplace-${size}.png)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${png})
    file(READ ${png} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const unsigned char icon_${size}[] = {${bytes}};\n")
    string(APPEND table "    {icon_${size}, sizeof icon_${size}},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT "// Written by cmake/embed_icons.cmake from data/icons.
#include \"backends/gtk/gtk_icon.h\"

namespace {
${arrays}
}  // namespace

const GtkIconPng gtk_icon_pngs[] = {
${table}};
const int gtk_icon_png_count = sizeof gtk_icon_pngs / sizeof gtk_icon_pngs[0];
" @ONLY)
endfunction()
