# The use cases the controls library exports to the kernel.
target_sources(ovtknav_objects PRIVATE
  usecases/activityusecase.cpp
  usecases/attrdisplayusecase.cpp
  usecases/buttonbarusecases.cpp
  usecases/documentparameter.cpp
  usecases/objectpermission.cpp
  usecases/plugininfousecase.cpp
  usecases/stringsusecase.cpp
  usecases/xmlkernelvalue.cpp)

ovt_add_tests(ovtknav_usecases_test
  SOURCES usecases/libraryusecases_test.cpp
          usecases/objectpermission_test.cpp
  LIBS ovtknav_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtknav_usecases_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtknav_usecases_test ovtknav)
