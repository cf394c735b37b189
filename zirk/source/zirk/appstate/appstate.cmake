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

# The client's tests run against a scripted state service on a loopback
# port.
if(NOT TARGET PkgConfig::LIBMICROHTTPD)
  pkg_check_modules(LIBMICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
endif()
ovt_add_tests(ovtzirk_stateclient_test ISOLATED "a test leaves a signed-in user behind"
  SOURCES appstate/cacheusecases_test.cpp
          appstate/stateserver_test.cpp
          appstate/stateserviceconfig_test.cpp
          appstate/webtoken_test.cpp
          appstate/testing/scriptedstateservice.cpp
  LIBS ovtzirk_static ovthostcore ovtstatesvc_testing nlohmann_json::nlohmann_json
       PkgConfig::LIBMICROHTTPD)
target_compile_definitions(ovtzirk_stateclient_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_PYTHON="/usr/bin/python3")
add_dependencies(ovtzirk_stateclient_test ovttelemetry)

# The client against the build's ovtstatesvc.
ovt_add_tests(ovtzirk_stateservice_e2e_test
  SOURCES appstate/stateserver_e2e_test.cpp
  LIBS ovtzirk_static ovtstatesvc_testing nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_stateservice_e2e_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_stateservice_e2e_test ovttelemetry ovtstatesvc)
