# Menus the engine and the controls library both compile: the order of a
# menu's entries by their links, the task objects of a task definition and
# the task pane's menu texts.
target_sources(ovtweb PRIVATE menuorder.cpp taskmenu.cpp)
ovt_add_tests(ovtweb_taskmenu_test
  SOURCES taskmenu_test.cpp
  LIBS ovtweb)
target_compile_definitions(ovtweb_taskmenu_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
