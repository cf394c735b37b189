# The request gate's own steps, client detection from the user agent and the
# engine state's checks of the client.
target_sources(ovtzirk_objects PRIVATE
  gate/clientdetection.cpp
  gate/requestgate.cpp
  gate/engstatecheck.cpp
)
# The user-agent pattern is a regular expression.
target_link_libraries(ovtzirk_objects PUBLIC ovtwytregex)

ovt_add_tests(ovtzirk_gate_test
  SOURCES gate/clientdetection_test.cpp
          gate/gateorder_test.cpp
          gate/requestgate_test.cpp
          gate/engstatecheck_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_gate_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_gate_test ovttelemetry)
