# Reference, selection and display controls: what the framework reads
# through them so far, the symbol of an object and the option text of a
# weighted menu (a menu bar's or a list's row menus).
target_sources(ovtknav_objects PRIVATE references/objectdisplaytext.cpp
                                       references/objectimageurl.cpp
                                       references/menuoptionstring.cpp)

ovt_add_tests(ovtknav_references_test
  SOURCES references/objectimageurl_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_references_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
