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
