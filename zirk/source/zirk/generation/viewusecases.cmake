# The view use cases around lists and files: related objects and apply-to
# texts, view entries, view forms and widget settings, the upload limit and
# the rolling import and export keys.
target_sources(ovtzirk_objects PRIVATE
  generation/importlimit.cpp
  generation/rollingkeys.cpp
)

ovt_add_tests(ovtzirk_viewusecases_test
  SOURCES generation/importlimit_test.cpp
          generation/rollingkeys_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewusecases_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewusecases_test ovtzirk)
