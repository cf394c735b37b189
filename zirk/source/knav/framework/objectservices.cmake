# Services the controls share: object menus and option entries, and the
# application call of a default action.
target_sources(ovtknav_objects PRIVATE
  framework/applicationcall.cpp
  framework/objectmenu.cpp
  framework/objectoptions.cpp)

ovt_add_tests(ovtknav_objectservices_test
  SOURCES framework/objectservices_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_objectservices_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
