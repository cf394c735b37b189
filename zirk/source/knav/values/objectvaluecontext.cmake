# The object value context: the drop-down requests of object-valued fields.
target_sources(ovtknav_objects PRIVATE
  values/objectvaluecontext.cpp
  values/objectvaluecontextcandidates.cpp
  values/objectvaluecontextreads.cpp)

ovt_add_tests(ovtknav_objectvalue_test
  SOURCES values/objectvaluecontext_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_objectvalue_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
