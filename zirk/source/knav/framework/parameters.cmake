# Control parameters and the small value operations the controls share
# (whose value a field shows among them).
target_sources(ovtknav_objects PRIVATE
  framework/controlparameters.cpp
  framework/queryrecord.cpp
  framework/valueoperations.cpp
  framework/valueowner.cpp
)

ovt_add_tests(ovtknav_parameters_test
  SOURCES framework/controlparameters_test.cpp framework/kernelreferences_test.cpp
          framework/valueoperations_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_parameters_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
