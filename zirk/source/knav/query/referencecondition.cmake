# The condition of a reference field, read back from its query text, and the
# object grammar it is read with.
target_sources(ovtknav_objects PRIVATE query/referencecondition.cpp)

ovt_add_tests(ovtknav_referencecondition_test
  SOURCES query/referencecondition_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_referencecondition_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
