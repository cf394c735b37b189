# The engine's life cycle in ovthost: the service start's preload once it
# listens, the shutdown on SIGTERM and SIGINT.
ovt_add_tests(ovt_e2e_lifecycle_test SOURCES lifecycle_test.cpp
  LIBS ovthost_testing ovtstatesvc_testing ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovt_e2e_lifecycle_test PRIVATE OVT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
