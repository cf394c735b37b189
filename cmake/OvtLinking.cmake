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
# then take them from the runtime's own shared library, which programs find
# through their run path.
if(OVT_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
                  OUTPUT_VARIABLE ovt_sanitizer_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(ovt_sanitizer_runtime_dir "${ovt_sanitizer_runtime}" DIRECTORY)
  add_link_options(-shared-libsan "LINKER:-rpath,${ovt_sanitizer_runtime_dir}")
endif()
