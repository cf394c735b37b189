# Precompiled headers: the standard library and third-party headers that most
# files include are parsed once per kind of target instead of once per file.
# A precompiled header is valid only under the flags it was made with, so each
# kind has its own: the platform's shared layers (default visibility), the
# foundation and the system libraries (hidden visibility) and the test
# programs (position-independent executables, with GoogleTest). Only outside
# headers go in, so no file sees more of the tree than it includes.

set(ovt_precompiled_std
  <algorithm> <array> <atomic> <charconv> <chrono> <cstddef> <cstdint> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <mutex> <optional> <string> <string_view> <thread>
  <unordered_map> <utility> <vector>)

# ovt_precompile_library(<target>)
# The foundation and a system library's object set use the precompiled header
# of them all (hidden visibility): the standard library and fmt.
function(ovt_precompile_library target)
  if(NOT TARGET ovt_library_precompiled)
    add_library(ovt_library_precompiled OBJECT ${CMAKE_SOURCE_DIR}/cmake/precompiled.cpp)
    set_target_properties(ovt_library_precompiled PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                             VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(ovt_library_precompiled PRIVATE fmt::fmt)
    target_precompile_headers(ovt_library_precompiled PRIVATE ${ovt_precompiled_std}
                                                              <fmt/format.h>)
  endif()
  target_precompile_headers(${target} REUSE_FROM ovt_library_precompiled)
endfunction()

# ovt_precompile_platform(<target>)
# A shared layer of the platform uses the precompiled header of them all: the
# standard library (not every layer links fmt, whose header differs by it).
function(ovt_precompile_platform target)
  if(NOT TARGET ovt_platform_precompiled)
    add_library(ovt_platform_precompiled OBJECT ${CMAKE_SOURCE_DIR}/cmake/precompiled.cpp)
    set_target_properties(ovt_platform_precompiled PROPERTIES CXX_VISIBILITY_PRESET default)
    target_precompile_headers(ovt_platform_precompiled PRIVATE ${ovt_precompiled_std})
  endif()
  target_precompile_headers(${target} REUSE_FROM ovt_platform_precompiled)
endfunction()

# ovt_precompile_test(<target>)
# A test program uses the precompiled header of every test program: the
# standard library, GoogleTest, GoogleMock and nlohmann-json.
function(ovt_precompile_test target)
  if(NOT TARGET ovt_test_precompiled)
    add_library(ovt_test_precompiled OBJECT ${CMAKE_SOURCE_DIR}/cmake/precompiled.cpp)
    # Compiled as the test programs are: a precompiled header made for
    # position-independent code is refused by executables.
    set_target_properties(ovt_test_precompiled PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(ovt_test_precompiled PRIVATE -fPIE)
    target_link_libraries(ovt_test_precompiled PRIVATE GTest::gtest GTest::gmock)
    target_precompile_headers(ovt_test_precompiled PRIVATE
      ${ovt_precompiled_std} <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
  endif()
  target_precompile_headers(${target} REUSE_FROM ovt_test_precompiled)
endfunction()
