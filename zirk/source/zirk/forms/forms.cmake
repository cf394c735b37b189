# The forms: the building of application views from their definitions.
target_sources(ovtzirk_objects PRIVATE
  forms/buildappview.cpp
  forms/viewsetupbase.cpp
)

ovt_add_tests(ovtzirk_forms_test
  SOURCES forms/buildappview_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_forms_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
