# The content controls: static texts and rules (with their search view), raw
# text, and the script literals of kernel values.
target_sources(ovtknav_objects PRIVATE
  pages/contexturls.cpp
  pages/scriptliterals.cpp
  pages/staticquery.cpp
  pages/xmlrawtext.cpp
  pages/xmlstatic.cpp)

ovt_add_tests(ovtknav_content_test
  SOURCES pages/xmlstatic_test.cpp pages/xmlrawtext_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_content_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")

ovt_add_tests(ovtknav_scriptliterals_test
  SOURCES pages/scriptliterals_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_scriptliterals_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")

# One page through every content control on one site, against a golden JSON.
ovt_add_tests(ovtknav_contentpage_test
  SOURCES pages/contentpage_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_contentpage_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_PAGES_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/pages/testdata")
add_test(NAME knav_contentpage_golden_json
         COMMAND ${Python3_EXECUTABLE} -m json.tool
                 ${CMAKE_CURRENT_SOURCE_DIR}/pages/testdata/contentpage.json)
