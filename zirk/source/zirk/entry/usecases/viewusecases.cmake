# The view use cases through which the kernel runs a view step (the page of
# a view, the reading of a posted view); the kernel's other calls into the
# running request and its application runs; the step use cases of the
# engine's step classes and the engine information dictionary.
target_sources(ovtzirk_objects PRIVATE
  entry/usecases/engineinformation.cpp
  entry/usecases/kernelcallusecases.cpp
  entry/usecases/processapplication.cpp
  entry/usecases/stepusecases.cpp
  entry/usecases/viewusecases.cpp
)

ovt_add_tests(ovtzirk_viewusecases_test
  SOURCES entry/usecases/engineinformation_test.cpp
          entry/usecases/kernelcallusecases_test.cpp
          entry/usecases/processapplication_test.cpp
          entry/usecases/stepusecases_test.cpp
          entry/usecases/viewusecases_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_viewusecases_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewusecases_test ovttelemetry ovtrecordingcontrols)
