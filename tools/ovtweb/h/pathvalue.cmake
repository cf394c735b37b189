# Values along a UI path, read and stored the same way by the engine and the
# controls.
target_sources(ovtweb PRIVATE pathvalue.cpp)

ovt_add_tests(ovtweb_pathvalue_test
  SOURCES pathvalue_test.cpp
  LIBS ovtweb)
target_compile_definitions(ovtweb_pathvalue_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
