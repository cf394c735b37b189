# The demo application "counter" over real HTTP: its state parts in the page
# and on the build's ovtstatesvc, refused when altered, mixed or another
# user's, and many clients at once.
ovt_add_tests(ovt_e2e_counter_test SOURCES counter_test.cpp counterusers_test.cpp
  counterwhole_test.cpp
  LIBS ovthost_testing ovtstatesvc_testing ovtzirk_static nlohmann_json::nlohmann_json)
ovt_add_tests(ovt_e2e_counterstate_test SOURCES counterstate_test.cpp
  LIBS ovthost_testing ovtstatesvc_testing ovtzirk_static nlohmann_json::nlohmann_json)
foreach(test ovt_e2e_counter_test ovt_e2e_counterstate_test)
  target_compile_definitions(${test} PRIVATE OVT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(${test} ovtrecordingcontrols)
endforeach()
add_dependencies(ovt_e2e_counterstate_test ovtstatesvc)

# The counter on two hosts behind haproxy, one of them killed mid-run; its
# own entry, so that a machine without haproxy reports it skipped.
find_program(OVT_HAPROXY haproxy PATHS /usr/sbin /sbin)
if(NOT OVT_HAPROXY)
  set(OVT_HAPROXY /usr/sbin/haproxy)
endif()
ovt_add_tests(ovt_e2e_counternodes_test SOURCES counternodes_test.cpp
  LIBS ovthost_testing ovtstatesvc_testing ovtzirk_static nlohmann_json::nlohmann_json fmt::fmt)
target_compile_definitions(ovt_e2e_counternodes_test PRIVATE OVT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  OVT_REDIS_SERVER="${OVT_REDIS_SERVER}" OVT_HAPROXY="${OVT_HAPROXY}")
add_dependencies(ovt_e2e_counternodes_test ovtrecordingcontrols ovtstatesvc)
set_tests_properties(ovt_e2e_counternodes_test PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
