# The page pipeline's steps around the pages: the zoom branches of a zoomed
# view, and the tests of the object actions, hidden pages, error display,
# help and titles.
target_sources(ovtzirk_objects PRIVATE
  generation/pipeline/zoombranches.cpp
)

ovt_add_tests(ovtzirk_generation_pagesteps_test
  SOURCES generation/pipeline/pagesteps_test.cpp
          generation/testing/recordingpagecontrol.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_generation_pagesteps_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_generation_pagesteps_test ovttelemetry)
