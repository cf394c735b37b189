# The view use cases around lists and files: related objects and apply-to
# texts, view entries, view forms and widget settings, the upload limit and
# the rolling import and export keys.
target_sources(ovtzirk_objects PRIVATE
  generation/fileusecases/importlimit.cpp
  generation/fileusecases/relatedobjects.cpp
  generation/fileusecases/rollingkeys.cpp
  generation/fileusecases/viewsettings.cpp
)

ovt_add_tests(ovtzirk_generation_usecases_test
  SOURCES generation/fileusecases/importlimit_test.cpp
          generation/fileusecases/relatedobjects_test.cpp
          generation/fileusecases/rollingkeys_test.cpp
          generation/fileusecases/viewsettings_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_generation_usecases_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_generation_usecases_test ovtzirk)
