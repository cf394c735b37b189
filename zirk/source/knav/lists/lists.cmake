# List and tree controls: what the framework reads through them so far.
target_sources(ovtknav_objects PRIVATE lists/settingskey.cpp)
# The writer controls of lists: the flat view, the base list and the list view.
target_sources(ovtknav_objects PRIVATE lists/xmlflatview.cpp lists/xmlbaselist.cpp
                                       lists/listviewbinding.cpp lists/pageposition.cpp
                                       lists/addcolumnscript.cpp lists/listnavigation.cpp
                                       lists/xmllistview.cpp)
# The list view's frame: its switches, tips, fixed columns, thumbnail size,
# its rows' context menus and the column records it reads.
target_sources(ovtknav_objects PRIVATE lists/listframe.cpp lists/listframeflags.cpp
                                       lists/listtips.cpp lists/fixedcolumns.cpp
                                       lists/thumbnailsize.cpp lists/rowmenus.cpp
                                       lists/columnrecords.cpp)
# The list view's select tool and head entries.
target_sources(ovtknav_objects PRIVATE lists/selecttool.cpp lists/sorttexts.cpp
                                       lists/headentries.cpp)
# The list view's data rows with their state display, and its head, body and
# criteria; a row's change stamp is a digest.
target_sources(ovtknav_objects PRIVATE lists/listdatarows.cpp lists/statedisplay.cpp
                                       lists/listhead.cpp)
target_link_libraries(ovtknav_objects PUBLIC ovtwytsec)

ovt_add_tests(ovtknav_lists_test
  SOURCES lists/xmlwriters_test.cpp lists/listviewbinding_test.cpp lists/pageposition_test.cpp
          lists/addcolumnscript_test.cpp lists/listnavigation_test.cpp lists/selecttool_test.cpp
          lists/headentries_test.cpp lists/listviewprogid_test.cpp
          lists/listframe_test.cpp lists/rowmenus_test.cpp lists/columnrecords_test.cpp
          lists/listgolden_test.cpp lists/listdatarows_test.cpp lists/listhead_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_lists_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata")
# The list view is also created by ProgID from the built library, which
# writes the golden list.
add_dependencies(ovtknav_lists_test ovtknav)
# The goldens are what the browser side reads: well-formed XML and strict
# JSON (no NaN, no key twice in an object).
add_test(NAME knav_list_golden_xml
         COMMAND xmllint --noout ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/list.xml)
add_test(NAME knav_list_golden_json
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/strictjson.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/list.json
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/list.short.json)
# The tree control: the tree object with its node keys and node records, its
# children, its open state and its walk.
target_sources(ovtknav_objects PRIVATE lists/xmltreecontrol.cpp lists/treenodekeys.cpp
                                       lists/treenoderecord.cpp)
target_sources(ovtknav_objects PRIVATE lists/treechildren.cpp)
target_sources(ovtknav_objects PRIVATE lists/treeopenstate.cpp)
target_sources(ovtknav_objects PRIVATE lists/treewalk.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/xmltreecontrol_test.cpp lists/treeopenstate_test.cpp)
# The tree's node output, which its walk writes through.
target_sources(ovtknav_objects PRIVATE lists/treenodeoutput.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/treewalk_test.cpp)
# The tree goldens: strict JSON and well-formed XML, as the list's.
add_test(NAME knav_tree_golden_xml
         COMMAND xmllint --noout ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/treegroups.xml
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/treecycle.xml)
add_test(NAME knav_tree_golden_json
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/strictjson.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/treegroups.json
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/treecycle.json)
