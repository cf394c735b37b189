# The view processing context's own rules: its variables, its end and what
# it tells of the request.
ovt_add_tests(ovtzirk_processcontext_test
  SOURCES viewcache/viewprocesscontext_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_processcontext_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
