# The per-view state dictionaries of the view processing context.
target_sources(ovtzirk_objects PRIVATE
  viewcache/statedictionary.cpp
)

if(NOT TARGET PkgConfig::LIBMICROHTTPD)
  pkg_check_modules(LIBMICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
endif()
ovt_add_tests(ovtzirk_statedictionary_test
  SOURCES viewcache/statedictionary_test.cpp
          appstate/testing/scriptedstateservice.cpp
  LIBS ovtzirk_static ovtstatesvc_testing nlohmann_json::nlohmann_json PkgConfig::LIBMICROHTTPD)
target_compile_definitions(ovtzirk_statedictionary_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_statedictionary_test ovttelemetry)
