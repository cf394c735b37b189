# Date-time display texts in the kernel's display formats.
target_sources(ovtzirk_objects PRIVATE
  viewtree/evaluation/datetimetext.cpp
)

ovt_add_tests(ovtzirk_viewtree_datetimetext_test
  SOURCES viewtree/evaluation/datetimetext_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_datetimetext_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
