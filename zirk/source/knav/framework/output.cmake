# The output layer's writers that controls build on their site.
ovt_add_tests(ovtknav_output_test
  SOURCES framework/schemabasewriter_test.cpp
  LIBS ovtknav_static)
