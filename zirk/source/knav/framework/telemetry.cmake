# The controls' telemetry module, its events and the control error report.
target_sources(ovtknav_objects PRIVATE
  framework/controltelemetry.cpp
)

ovt_add_tests(ovtknav_telemetry_test
  SOURCES framework/controltelemetry_test.cpp
  LIBS ovtknav_static nlohmann_json::nlohmann_json)
add_dependencies(ovtknav_telemetry_test ovttelemetry)
