# The use cases the controls library exports to the kernel.
target_sources(ovtknav_objects PRIVATE
  usecases/objectpermission.cpp
  usecases/xmlkernelvalue.cpp)

ovt_add_tests(ovtknav_usecases_test
  SOURCES usecases/objectpermission_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_usecases_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
