# The object use cases' routines: the property path store.
target_sources(ovtmosk_objects PRIVATE objects/propertypathstore.cpp)

ovt_add_tests(ovtmosk_objects_test
  SOURCES objects/propertypathstore_test.cpp
  LIBS ovtmosk_static)
target_compile_definitions(ovtmosk_objects_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
