# The list output: a prepared list written through its list view control.
target_sources(ovtzirk_objects PRIVATE
  forms/listoutput/aggregationcells.cpp
  forms/listoutput/cellstate.cpp
  forms/listoutput/listfacts.cpp
  forms/listoutput/listwrite.cpp
  forms/listoutput/listrows.cpp
  forms/listoutput/listgroups.cpp
)

ovt_add_tests(ovtzirk_listoutput_test
  SOURCES forms/listoutput/listoutput_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_listoutput_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
