# The use cases of the user's roles.
target_sources(ovtdrell_objects PRIVATE roles/rolegroupname.cpp)

ovt_add_tests(ovtdrell_roles_test
  SOURCES roles/rolegroupname_test.cpp
  LIBS ovtdrell_static)
target_compile_definitions(ovtdrell_roles_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtdrell_roles_test ovtdrell)
