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
