# The state-service client: its bearer token, its keys, the calls of the
# protocol, the state-service configuration and the key/value cache use
# cases.
target_sources(ovtzirk_objects PRIVATE
  appstate/cacheusecases.cpp
  appstate/statekey.cpp
  appstate/stateserver.cpp
  appstate/stateserviceconfig.cpp
  appstate/webtoken.cpp
)
target_link_libraries(ovtzirk_objects PUBLIC ovtwythttpcli ovtwytsec)

ovt_add_tests(ovtzirk_stateclient_test
  SOURCES appstate/webtoken_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_stateclient_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_PYTHON="/usr/bin/python3")
add_dependencies(ovtzirk_stateclient_test ovttelemetry)

# A scripted state service on a loopback port for the client's tests.
if(NOT TARGET PkgConfig::LIBMICROHTTPD)
  pkg_check_modules(LIBMICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
endif()
ovt_add_tests(ovtzirk_stateserver_test
  SOURCES appstate/stateserver_test.cpp
          appstate/testing/scriptedstateservice.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json PkgConfig::LIBMICROHTTPD)
target_compile_definitions(ovtzirk_stateserver_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_stateserver_test ovttelemetry)
