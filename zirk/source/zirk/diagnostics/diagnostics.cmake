# The version and error-log use cases.
target_sources(ovtzirk_objects PRIVATE
  diagnostics/genericerror.cpp
  diagnostics/getversion.cpp
  diagnostics/logerror.cpp
)

ovt_add_tests(ovtzirk_diagnostics_test
  SOURCES diagnostics/getversion_test.cpp
          diagnostics/logerror_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_diagnostics_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_diagnostics_test ovttelemetry)
