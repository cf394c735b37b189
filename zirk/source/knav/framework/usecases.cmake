# The controls library's own kernel use cases (besides its control classes).
target_sources(ovtknav_objects PRIVATE
  framework/activityusecase.cpp
  framework/attrdisplayusecase.cpp
  framework/buttonbarusecases.cpp
  framework/documentparameter.cpp
  framework/plugininfousecase.cpp
  framework/stringsusecase.cpp)

ovt_add_tests(ovtknav_usecases_test
  SOURCES framework/libraryusecases_test.cpp
  LIBS ovtknav_static nlohmann_json::nlohmann_json)
add_dependencies(ovtknav_usecases_test ovtknav)
target_compile_definitions(ovtknav_usecases_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
