# Transaction state backup, restore, cleanup and keep-alive, the client state
# parts on their way in, and what their failures report.
target_sources(ovtzirk_objects PRIVATE
  appstate/clientstateparts.cpp
  appstate/componentversions.cpp
  appstate/restorereport.cpp
  appstate/returnedstatepart.cpp
  appstate/staterestoreerror.cpp
  appstate/statetelemetry.cpp
  appstate/statetoken.cpp
  appstate/transactionrestoreerror.cpp
  appstate/transactionstate.cpp
)

# The scripted state service of the client's tests stands in for the service.
if(NOT TARGET PkgConfig::LIBMICROHTTPD)
  pkg_check_modules(LIBMICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
endif()
ovt_add_tests(ovtzirk_transactionstate_test
  SOURCES appstate/clientstateparts_test.cpp
          appstate/componentversions_test.cpp
          appstate/statetoken_test.cpp
          appstate/transactionstate_test.cpp
          appstate/transactionstateservice_test.cpp
          appstate/testing/scriptedstateservice.cpp
  LIBS ovtzirk_static ovtstatesvc_testing nlohmann_json::nlohmann_json PkgConfig::LIBMICROHTTPD)
target_compile_definitions(ovtzirk_transactionstate_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_transactionstate_test ovttelemetry)

# The transaction state against the build's ovtstatesvc.
ovt_add_tests(ovtzirk_transactionstate_e2e_test
  SOURCES appstate/transactionstate_e2e_test.cpp
          appstate/testing/scriptedstateservice.cpp
  LIBS ovtzirk_static ovtstatesvc_testing nlohmann_json::nlohmann_json PkgConfig::LIBMICROHTTPD)
target_compile_definitions(ovtzirk_transactionstate_e2e_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_transactionstate_e2e_test ovttelemetry ovtstatesvc)
