# What the failed restores of view state, state dictionary and transaction
# tell the user and the kernel event log.
if(NOT TARGET PkgConfig::LIBMICROHTTPD)
  pkg_check_modules(LIBMICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
endif()
ovt_add_tests(ovtzirk_restorereports_test
  SOURCES appstate/restorereports_test.cpp
          appstate/testing/scriptedstateservice.cpp
  LIBS ovtzirk_static ovtstatesvc_testing nlohmann_json::nlohmann_json PkgConfig::LIBMICROHTTPD)
target_compile_definitions(ovtzirk_restorereports_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_restorereports_test ovttelemetry)
