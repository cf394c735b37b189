# The use cases that answer the browser's asynchronous requests.
target_sources(ovtmosk_objects PRIVATE
  xmlhttp/clientrequest.cpp
  xmlhttp/getmenuxmlhttp.cpp
  xmlhttp/menudocument.cpp
  xmlhttp/widgetsubmenu.cpp)

# Run as the kernel calls them: the model binds the methods to the built
# library, the engine's actions they call are scripted.
ovt_add_tests(ovtmosk_xmlhttp_test
  SOURCES xmlhttp/xmlhttp_test.cpp
  LIBS ovtmosk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtmosk_xmlhttp_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_XMLHTTP_DIR="${CMAKE_CURRENT_SOURCE_DIR}/xmlhttp")
add_dependencies(ovtmosk_xmlhttp_test ovtmosk)

# The fuzz corpus of the request reader and both use cases, replayed in
# every build over a fixture kernel.
add_executable(ovtmosk_xmlhttp_fuzz_replay xmlhttp/fuzz/xmlhttpfuzz.cpp
               ${CMAKE_SOURCE_DIR}/zirk/source/zirk/language/fuzz/replay.cpp)
target_link_libraries(ovtmosk_xmlhttp_fuzz_replay PRIVATE ovtmosk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtmosk_xmlhttp_fuzz_replay PRIVATE
                           OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtmosk_xmlhttp_fuzz_replay ovtmosk)
add_test(NAME MoskXmlHttpFuzzCorpusReplay
         COMMAND ovtmosk_xmlhttp_fuzz_replay ${CMAKE_CURRENT_SOURCE_DIR}/xmlhttp/fuzz/corpus)

# The golden answers are strict JSON (no NaN, no member named twice).
file(GLOB xmlhttp_golden CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/xmlhttp/testdata/*.json)
add_test(NAME mosk_xmlhttp_answers_are_strict_json
         COMMAND ${Python3_EXECUTABLE}
                 ${CMAKE_SOURCE_DIR}/platform/statesvc/testing/strictjson.py ${xmlhttp_golden})
