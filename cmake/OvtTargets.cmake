# Helpers shared by every CMakeLists of the tree.

# ovt_add_tests(<name> SOURCES <files...> LIBS <targets...> [ISOLATED <reason>])
# One GoogleTest executable, run as one CTest entry: its tests share a process,
# so each leaves the process-wide state as it found it, and a failure names its
# test in the program's output. ISOLATED runs each test in a process of its own
# instead, as its own CTest entry, for programs whose tests leave such state
# behind; <reason> says which.
function(ovt_add_tests name)
  cmake_parse_arguments(ARG "" "ISOLATED" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # A test calls product functions to set a case up and asserts on what it
  # then reads; a setup call whose result matters is asserted on by the test.
  target_compile_options(${name} PRIVATE -Wno-unused-result)
  ovt_precompile_test(${name})
  set(environment "OVT_BUILD_DIR=${CMAKE_BINARY_DIR}")
  if(ARG_ISOLATED)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${environment}")
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  endif()
endfunction()

# ovt_platform_library(<name> SOURCES <files...> [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A shared stand-in layer. Its headers are reached as "<layer>/<file>.h" from
# the platform folder.
function(ovt_platform_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/platform)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default
                                           VISIBILITY_INLINES_HIDDEN OFF)
  ovt_precompile_platform(${name})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# ovt_system_library(<name> SOURCES <files...> LIBS <targets...>)
# A system library built twice from one object set: <name>_static for its
# unit tests and the shared module lib<name>.so that the kernel loads. The
# module exports only what is marked OVT_EXPORT; the foundation is linked in
# whole, so each module owns its own copy of process-wide state.
function(ovt_system_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                    VISIBILITY_INLINES_HIDDEN ON)
  ovt_precompile_library(${name}_objects)
  target_link_libraries(${name}_objects PUBLIC ovtweb ${ARG_LIBS})
  add_library(${name}_static STATIC $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name}_static PUBLIC ${name}_objects)
  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name} PRIVATE ${name}_objects)
  target_link_options(${name} PRIVATE -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/systemlibrary.map)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/systemlibrary.map)
endfunction()

# ovt_generate(<target> NAME <name> GENERATOR <script> TABLE <table>
#              FILES <file names...> COMMENT <text>)
# Code generated from a table checked in beside its generator: the build runs
# `<script> --table <table> --write <dir>` into its own generated/h folder and
# compiles that copy into <target> ("h/<file>" finds it before the copy checked
# in beside the table). The test <name>_generated keeps the checked-in copy
# equal to the generator's output (`--check <source dir>`).
function(ovt_generate target)
  cmake_parse_arguments(ARG "" "NAME;GENERATOR;TABLE;COMMENT" "FILES" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/generated/h)
  list(TRANSFORM ARG_FILES PREPEND ${dir}/ OUTPUT_VARIABLE outputs)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${Python3_EXECUTABLE} ${ARG_GENERATOR} --table ${ARG_TABLE} --write ${dir}
    DEPENDS ${ARG_GENERATOR} ${ARG_TABLE}
    COMMENT "${ARG_COMMENT}")
  target_sources(${target} PRIVATE ${outputs})
  target_include_directories(${target} BEFORE PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/generated)
  add_test(NAME ${ARG_NAME}_generated
           COMMAND ${Python3_EXECUTABLE} ${ARG_GENERATOR} --table ${ARG_TABLE}
                   --check ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# ovt_library_areas(<test name>)
# The areas of the system library built in the current folder: each lists its
# sources and tests in <area>/<area>.cmake, included in name order, and the
# includes between them follow the "## Areas" table of the folder's README.md,
# which scripts/check-includes reads (the CTest entry <test name>).
macro(ovt_library_areas test_name)
  file(GLOB ovt_area_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cmake)
  list(SORT ovt_area_lists)
  foreach(ovt_area_list ${ovt_area_lists})
    include(${ovt_area_list})
  endforeach()
  add_test(NAME ${test_name}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-includes
                   --table ${CMAKE_CURRENT_SOURCE_DIR}/README.md --section Areas
                   --root ${CMAKE_CURRENT_SOURCE_DIR})
endmacro()
