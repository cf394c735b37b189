# A view step's page over real HTTP, written by the recording controls that
# the test registry serves in place of the container controls.
ovt_add_tests(ovt_e2e_viewpage_test SOURCES viewpage_test.cpp
  LIBS ovthost_testing ovtstatesvc_testing ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovt_e2e_viewpage_test PRIVATE OVT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(ovt_e2e_viewpage_test ovtrecordingcontrols)
