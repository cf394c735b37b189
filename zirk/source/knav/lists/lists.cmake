# List and tree controls: what the framework reads through them so far.
target_sources(ovtknav_objects PRIVATE lists/settingskey.cpp)
# The writer controls of lists: the flat view, the base list and the list view.
target_sources(ovtknav_objects PRIVATE lists/xmlflatview.cpp lists/xmlbaselist.cpp
                                       lists/listviewbinding.cpp lists/pageposition.cpp
                                       lists/addcolumnscript.cpp lists/listnavigation.cpp
                                       lists/xmllistview.cpp)
# The list view's data rows with their state display, and its head, body and
# criteria; a row's change stamp is a digest.
target_sources(ovtknav_objects PRIVATE lists/listdatarows.cpp lists/statedisplay.cpp
                                       lists/listhead.cpp)
target_link_libraries(ovtknav_objects PUBLIC ovtwytsec)

ovt_add_tests(ovtknav_lists_test
  SOURCES lists/xmlwriters_test.cpp lists/listviewbinding_test.cpp lists/pageposition_test.cpp
          lists/addcolumnscript_test.cpp lists/listnavigation_test.cpp
          lists/listdatarows_test.cpp lists/listhead_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_lists_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
