# List and tree controls: what the framework reads through them so far.
target_sources(ovtknav_objects PRIVATE lists/settingskey.cpp)
# The writer controls of lists: the flat view, the base list and the list view.
target_sources(ovtknav_objects PRIVATE lists/xmlflatview.cpp lists/xmlbaselist.cpp
                                       lists/listviewbinding.cpp lists/pageposition.cpp
                                       lists/addcolumnscript.cpp lists/listnavigation.cpp
                                       lists/xmllistview.cpp)
# The list view's navigation tip, select tool and head entries.
target_sources(ovtknav_objects PRIVATE lists/backgroundtip.cpp lists/selecttool.cpp
                                       lists/sorttexts.cpp lists/headentries.cpp)

ovt_add_tests(ovtknav_lists_test
  SOURCES lists/xmlwriters_test.cpp lists/listviewbinding_test.cpp lists/pageposition_test.cpp
          lists/addcolumnscript_test.cpp lists/listnavigation_test.cpp lists/selecttool_test.cpp
          lists/headentries_test.cpp lists/listviewprogid_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_lists_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
# The list view is also created by ProgID from the built library.
add_dependencies(ovtknav_lists_test ovtknav)
