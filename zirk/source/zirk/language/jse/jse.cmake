# The step language: scanner, error reports, grammar and evaluation, arrays
# and script objects; reading names from scope dictionaries and
# comparing objects by address.
set(ovtzirk_jse_sources
  language/jse/dictionaryentry.cpp
  language/jse/jsearrays.cpp
  language/jse/jsecall.cpp
  language/jse/jsecompiler.cpp
  language/jse/jseescape.cpp
  language/jse/jsegrammar.cpp
  language/jse/jsenames.cpp
  language/jse/jseprogramcache.cpp
  language/jse/jsereport.cpp
  language/jse/jserun.cpp
  language/jse/jsescanner.cpp
  language/jse/jsesymbol.cpp
  language/jse/jsewordops.cpp
  language/jse/lookupscopeentry.cpp
  language/jse/objectvariant.cpp
  language/jse/scriptarray.cpp
)
target_sources(ovtzirk_objects PRIVATE
  ${ovtzirk_jse_sources}
)

ovt_add_tests(ovtzirk_jse_test
  SOURCES language/jse/jsescanner_test.cpp language/jse/jseparser_test.cpp language/jse/jsenames_test.cpp
          language/jse/jsecall_test.cpp language/jse/jsearrays_test.cpp language/jse/scriptarray_test.cpp
          language/jse/jsecompiled_test.cpp language/jse/jsewordops_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_jse_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
                           OVT_ENGINE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
add_dependencies(ovtzirk_jse_test ovttelemetry)

# The checked-in fuzz corpus, replayed in every build through the fuzz entry.
add_executable(ovtzirk_jse_fuzz_replay language/fuzz/jsefuzz.cpp language/fuzz/replay.cpp)
target_link_libraries(ovtzirk_jse_fuzz_replay PRIVATE ovtzirk_static)
add_test(NAME JseFuzzCorpusReplay
         COMMAND ovtzirk_jse_fuzz_replay ${CMAKE_CURRENT_SOURCE_DIR}/language/fuzz/corpus)

# The fuzzer itself (scripts/fuzz-jse runs it): clang's libFuzzer over the
# language's own sources, so that only they carry the coverage counters.
option(OVT_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(OVT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "OVT_FUZZ needs clang (CXX=clang++)")
  endif()
  # The thread's program cache needs the engine cache registry.
  add_executable(ovtzirk_jse_fuzz language/fuzz/jsefuzz.cpp ${ovtzirk_jse_sources}
                 state/enginecacheregistry.cpp state/enginestatecache.cpp)
  # A handful of the engine's files, batched apart from the engine's own batches.
  set_target_properties(ovtzirk_jse_fuzz PROPERTIES UNITY_BUILD OFF)
  target_include_directories(ovtzirk_jse_fuzz PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(ovtzirk_jse_fuzz PRIVATE -fsanitize=fuzzer)
  # With the shared sanitizer runtime the driver would name the fuzzer's C++
  # library before that runtime, which then refuses to start; linking the
  # fuzzer's archive as an input of our own keeps the runtime first.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.fuzzer-x86_64.a
                  OUTPUT_VARIABLE ovt_fuzzer_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  target_link_options(ovtzirk_jse_fuzz PRIVATE -fsanitize=fuzzer-no-link)
  target_link_libraries(ovtzirk_jse_fuzz PRIVATE ${ovt_fuzzer_runtime})
  target_link_libraries(ovtzirk_jse_fuzz PRIVATE ovtweb fmt::fmt)
endif()
