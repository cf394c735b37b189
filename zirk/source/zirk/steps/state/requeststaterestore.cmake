# The request-state restore: what the page brought back, checked and put
# into the engine state.
ovt_add_tests(ovtzirk_requeststaterestore_test
  SOURCES steps/state/requeststaterestore_test.cpp
          appstate/testing/scriptedstateservice.cpp
  LIBS ovtzirk_static ovthostcore ovtstatesvc_testing nlohmann_json::nlohmann_json
       PkgConfig::LIBMICROHTTPD)
target_compile_definitions(ovtzirk_requeststaterestore_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_requeststaterestore_test ovttelemetry)
