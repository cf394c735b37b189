# The object value context: the value and the drop-down requests of
# object-valued fields.
target_sources(ovtknav_objects PRIVATE
  values/objectvaluecontext.cpp
  values/objectvaluecontextcandidates.cpp
  values/objectvaluecontextreads.cpp
  values/objectvaluewriter.cpp)

ovt_add_tests(ovtknav_objectvalue_test
  SOURCES values/objectvaluecontext_test.cpp values/objectvaluewriter_test.cpp
          values/xmlcurr_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_objectvalue_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
