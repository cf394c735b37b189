# Answers to a view the browser already shows: the branch target view, the
# result applications (error, widget, warnings, post-commit), the page's
# messages, and the small writers they share.
target_sources(ovtzirk_objects PRIVATE
  generation/branchtargetview.cpp
  generation/fatalerrorpage.cpp
  generation/listviewwritercalls.cpp
  generation/nthpage.cpp
  generation/portalswitchpage.cpp
  generation/resultapplication.cpp
  generation/warningsapplication.cpp
  generation/widgetapplication.cpp
)

ovt_add_tests(ovtzirk_generation_answers_test
  SOURCES generation/branchtargetview_test.cpp
          generation/fatalerrorpage_test.cpp
          generation/portalswitchpage_test.cpp
          generation/resultapplication_test.cpp
          generation/testing/recordingpagecontrol.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_generation_answers_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_generation_answers_test ovttelemetry)
