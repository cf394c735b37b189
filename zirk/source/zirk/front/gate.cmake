# The request gate's own steps, client detection from the user agent and the
# engine state's checks of the client.
target_sources(ovtzirk_objects PRIVATE
  front/clientdetection.cpp
  front/requestgate.cpp
  front/runningrequest.cpp
  steps/engstatecheck.cpp
)
# The user-agent pattern is a regular expression.
target_link_libraries(ovtzirk_objects PUBLIC ovtwytregex)

ovt_add_tests(ovtzirk_gate_test
  SOURCES front/clientdetection_test.cpp
          front/gateorder_test.cpp
          front/requestgate_test.cpp
          steps/engstatecheck_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_gate_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_gate_test ovttelemetry)
