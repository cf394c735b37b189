# One page of an application view with its branches, task pane and selected
# object, written by the recording controls on the site, against golden JSON
# and XML that the client's readers accept.
ovt_add_tests(ovtzirk_generation_branchpage_test
  SOURCES generation/pipeline/branchpage_test.cpp
          generation/testing/recordingpagecontrol.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_generation_branchpage_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_GENERATION_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/generation/testdata")
add_dependencies(ovtzirk_generation_branchpage_test ovttelemetry ovtrecordingcontrols)
add_test(NAME ovtzirk_branchpage_golden_json
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/platform/statesvc/testing/strictjson.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/generation/testdata/branchpage.json)
add_test(NAME ovtzirk_branchpage_golden_xml
         COMMAND xmllint --noout ${CMAKE_CURRENT_SOURCE_DIR}/generation/testdata/branchpage.xml)
