# The operations the page generation shares: the view's page scope in the
# engine service object, the object records of item writers, the posted
# view's query scope, the text lists of property values, the page checks and
# attributes, the focus and the call-context mode, and the page control's
# document calls.
target_sources(ovtzirk_objects PRIVATE
  generation/pagesupport/documentwritercalls.cpp
  generation/pagesupport/focusmode.cpp
  generation/pagesupport/pagechecks.cpp
  generation/pagesupport/textlist.cpp
)

ovt_add_tests(ovtzirk_pagesupport_test
  SOURCES generation/pagesupport/pagesupport_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_pagesupport_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
