# The page and container controls: the page document, its writer operations,
# containers and hidden-frame answers, the page's requests and default actions.
target_sources(ovtknav_objects PRIVATE
  pages/pagecontainers.cpp
  pages/pagedefault.cpp
  pages/pagedocument.cpp
  pages/pagewriting.cpp
  pages/pageheader.cpp
  pages/pageinformation.cpp
  pages/pageoutput.cpp
  pages/pagerequests.cpp
  pages/pageroles.cpp)

ovt_add_tests(ovtknav_pages_test
  SOURCES pages/pagedocument_test.cpp pages/pagecontainers_test.cpp
  LIBS ovtknav_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtknav_pages_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_PAGES_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/pages/testdata")

ovt_add_tests(ovtknav_pagerequests_test
  SOURCES pages/pagerequests_test.cpp pages/pageroles_test.cpp
  LIBS ovtknav_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtknav_pagerequests_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_PAGES_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/pages/testdata")

ovt_add_tests(ovtknav_pageoutput_test
  SOURCES pages/pageoutput_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_pageoutput_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
