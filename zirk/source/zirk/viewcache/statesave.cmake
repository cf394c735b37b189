# The application state save and the least page that carries it.
target_sources(ovtzirk_objects PRIVATE
  viewcache/statesave.cpp
)

if(NOT TARGET PkgConfig::LIBMICROHTTPD)
  pkg_check_modules(LIBMICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
endif()
ovt_add_tests(ovtzirk_statesave_test
  SOURCES viewcache/statesave_test.cpp
          appstate/testing/scriptedstateservice.cpp
  LIBS ovtzirk_static ovthostcore ovtstatesvc_testing nlohmann_json::nlohmann_json
       PkgConfig::LIBMICROHTTPD)
target_compile_definitions(ovtzirk_statesave_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_statesave_test ovttelemetry)
