# How every target of the tree links, whatever the toolchain's defaults: a
# library is kept only where an object before it needs it (--as-needed), and
# a shared library or module must resolve every symbol from what its own
# link line names (--no-undefined). So a target whose link dependencies are
# incomplete fails to link here, on every compiler and configuration, rather
# than on a machine whose linker happens to differ.
add_link_options(LINKER:--as-needed)
foreach(kind SHARED MODULE)
  string(APPEND CMAKE_${kind}_LINKER_FLAGS " -Wl,--no-undefined")
endforeach()

# clang links its sanitizer runtimes into programs only; shared libraries
# then take them from the runtime's own shared library.
if(OVT_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_link_options(-shared-libsan)
endif()
