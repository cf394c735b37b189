# Answers to a view the browser already shows: the branch target view, the
# result applications (error, widget, warnings, post-commit), the page's
# messages, and the small writers they share.
target_sources(ovtzirk_objects PRIVATE
  generation/answers/branchtargetview.cpp
  generation/answers/fatalerrorpage.cpp
  generation/answers/inplacecellanswers.cpp
  generation/answers/listviewwritercalls.cpp
  generation/answers/nthpage.cpp
  generation/answers/portalswitchpage.cpp
  generation/answers/resultapplication.cpp
  generation/answers/warningsapplication.cpp
  generation/answers/widgetapplication.cpp
)

ovt_add_tests(ovtzirk_generation_answers_test
  SOURCES generation/answers/branchtargetview_test.cpp
          generation/answers/fatalerrorpage_test.cpp
          generation/answers/portalswitchpage_test.cpp
          generation/answers/resultapplication_test.cpp
          generation/testing/recordingpagecontrol.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_generation_answers_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_generation_answers_test ovttelemetry)
