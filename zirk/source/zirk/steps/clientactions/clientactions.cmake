# Client actions: the kernel's calls of an action the page asks for, run as
# a step of the request on the thread, with their parameters as texts; the
# kernel's other calls into the running request (its transaction, an
# application run with its argument text); the step call a script step is
# handed.
target_sources(ovtzirk_objects PRIVATE
  steps/clientactions/argumentdictionary.cpp
  steps/clientactions/clientaction.cpp
  steps/clientactions/clientactionparameters.cpp
  steps/clientactions/stepcallobject.cpp
)

ovt_add_tests(ovtzirk_clientactions_test
  SOURCES steps/clientactions/clientaction_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_clientactions_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_clientactions_test ovttelemetry)
