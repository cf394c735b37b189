# Texts naming kernel objects by address or component reference.
target_sources(ovtzirk_objects PRIVATE
  language/texts/componentreference.cpp
)
target_link_libraries(ovtzirk_objects PUBLIC ovtwytregex)

ovt_add_tests(ovtzirk_componentreference_test
  SOURCES language/texts/componentreference_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_componentreference_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_NODE="/usr/bin/node")
