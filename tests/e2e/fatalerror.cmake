# The fatal error answer of a failing page load over real HTTP.
ovt_add_tests(ovt_e2e_fatalerror_test SOURCES fatalerror_test.cpp
  LIBS ovthost_testing ovtstatesvc_testing ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovt_e2e_fatalerror_test PRIVATE OVT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
