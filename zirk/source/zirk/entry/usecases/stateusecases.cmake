# The transaction state use cases over the running request.
target_sources(ovtzirk_objects PRIVATE
  entry/usecases/stateusecases.cpp
)

ovt_add_tests(ovtzirk_stateusecases_test
  SOURCES entry/usecases/stateusecases_test.cpp
          appstate/testing/scriptedstateservice.cpp
  LIBS ovtzirk_static ovtstatesvc_testing nlohmann_json::nlohmann_json PkgConfig::LIBMICROHTTPD)
target_compile_definitions(ovtzirk_stateusecases_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_stateusecases_test ovttelemetry)
