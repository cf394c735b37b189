# The environment library's reading of a list's settings.
target_sources(ovtmosk_objects PRIVATE listsettings/currentlistview.cpp)

ovt_add_tests(ovtmosk_listsettings_test
  SOURCES listsettings/currentlistview_test.cpp
  LIBS ovtmosk_static)
target_compile_definitions(ovtmosk_listsettings_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
