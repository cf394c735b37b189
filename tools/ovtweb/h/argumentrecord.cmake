# The object argument record and the in-place edit argument, which the
# engine and the controls library both compile.
target_sources(ovtweb PRIVATE argumentrecord.cpp inplacedata.cpp)
ovt_add_tests(ovtweb_argumentrecord_test
  SOURCES argumentrecord_test.cpp inplacedata_test.cpp
  LIBS ovtweb)
# Index paths, which the engine's field names and the tree's node keys write.
target_sources(ovtweb PRIVATE indexpath.cpp)
target_sources(ovtweb_argumentrecord_test PRIVATE indexpath_test.cpp)
