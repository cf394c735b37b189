# The recording controls: one control class answering the whole controls
# contract, served under the container controls' ProgIDs, that records each
# call (and, in writing mode, writes it into the page) for the tests of view
# generation.
add_library(ovtrecordingcontrols MODULE generation/testdata/recordingcontrols.cpp
                                        generation/testdata/recordingread.cpp
                                        input/literalreader.cpp
                                        language/jse/jseescape.cpp)
set_target_properties(ovtrecordingcontrols PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                      VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(ovtrecordingcontrols PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(ovtrecordingcontrols PRIVATE ovtweb)

ovt_add_tests(ovtzirk_recordingcontrols_test
  SOURCES generation/pipeline/recordingcontrols_test.cpp
  LIBS ovtweb nlohmann_json::nlohmann_json)
target_include_directories(ovtzirk_recordingcontrols_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(ovtzirk_recordingcontrols_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_recordingcontrols_test ovtrecordingcontrols)
