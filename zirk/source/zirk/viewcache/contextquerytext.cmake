# The query state of a view processing context.
target_sources(ovtzirk_objects PRIVATE
  viewcache/contextquerytext.cpp
)

ovt_add_tests(ovtzirk_contextquerytext_test
  SOURCES viewcache/contextquerytext_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_contextquerytext_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
