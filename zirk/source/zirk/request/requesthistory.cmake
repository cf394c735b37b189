# The request history the host's status record shows.
ovt_add_tests(ovtzirk_requesthistory_test
  SOURCES request/requesthistory_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_requesthistory_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_requesthistory_test ovttelemetry)
