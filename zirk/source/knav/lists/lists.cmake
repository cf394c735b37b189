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
target_sources(ovtknav_objects PRIVATE lists/decodeargument.cpp)
target_sources(ovtknav_objects PRIVATE lists/columncommands.cpp)
# The list controls' column model and the store of a list view's column
# settings.
target_sources(ovtknav_objects PRIVATE lists/columnsettings.cpp lists/columnsettingsstore.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/columnsettings_test.cpp)
# The list view's sort and group commands.
target_sources(ovtknav_objects PRIVATE lists/sortcommands.cpp)
# The list view's column menu.
target_sources(ovtknav_objects PRIVATE lists/columnmenu.cpp)
# The column menu and the sort commands.
target_sources(ovtknav_lists_test PRIVATE lists/columnmenu_test.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/sortcommands_test.cpp)
# The column menu's goldens: well-formed XML, strict JSON, and scripts that
# node runs as one call each, whatever the column key holds.
add_test(NAME knav_column_menu_golden_xml
         COMMAND xmllint --noout ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/columnmenu.xml)
add_test(NAME knav_column_menu_golden_json
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/strictjson.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/columnmenu.json
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/columnmenu.badkey.json
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/columnmenu.object.json)
find_program(OVT_NODE node)
if(OVT_NODE)
  add_test(NAME knav_column_menu_scripts_node
           COMMAND ${OVT_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/menuscripts.js)
endif()
target_sources(ovtknav_objects PRIVATE lists/viewkindchoice.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/columncommands_test.cpp)
target_sources(ovtknav_objects PRIVATE lists/clientobjects.cpp lists/owncolumns.cpp)
target_sources(ovtknav_objects PRIVATE lists/filtercommands.cpp)
target_sources(ovtknav_objects PRIVATE lists/searchresults.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/searchresults_test.cpp)
# The search hits' previews as a browser parses them: only the classed
# highlighting is markup.
add_test(NAME knav_list_search_previews_html
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/searchpreviews.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/searchpreviews.html)
# The tree control: the tree object with its node keys and node records, its
# children, its open state and its walk.
target_sources(ovtknav_objects PRIVATE lists/xmltreecontrol.cpp lists/treenodekeys.cpp
                                       lists/treenoderecord.cpp)
target_sources(ovtknav_objects PRIVATE lists/treechildren.cpp)
target_sources(ovtknav_objects PRIVATE lists/treeopenstate.cpp)
target_sources(ovtknav_objects PRIVATE lists/treewalk.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/xmltreecontrol_test.cpp lists/treeopenstate_test.cpp)
# The row commands of lists: the rows at the end of a branch path and the
# user's clipboard of aggregates.
target_sources(ovtknav_objects PRIVATE lists/branchrows.cpp lists/aggregateclipboard.cpp
                                       lists/itemcommands.cpp lists/flatviewdefault.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/itemcommands_test.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/listwriterbuttons_test.cpp)
# Run by hand, without OVT_BUILD_DIR, the flat view's tests find the built
# library beside the program's folder.
add_test(NAME knav_flatview_buttons_by_hand
         COMMAND ovtknav_lists_test --gtest_brief=1 --gtest_filter=FlatViewButtons*)
set_tests_properties(knav_flatview_buttons_by_hand PROPERTIES
                     ENVIRONMENT_MODIFICATION "OVT_BUILD_DIR=unset:")
# The base list's telemetry events go to the recording telemetry library.
add_dependencies(ovtknav_lists_test ovttelemetry)
target_link_libraries(ovtknav_lists_test PRIVATE nlohmann_json::nlohmann_json)
add_test(NAME knav_flatlist_golden_xml
         COMMAND xmllint --noout ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/flatlist.xml)
add_test(NAME knav_flatlist_golden_json
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/strictjson.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/flatlist.json)
# The controls that view a whole value: the info list and the thumbnail list.
target_sources(ovtknav_objects PRIVATE lists/xmlinfolist.cpp lists/xmlthumblist.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/wholevaluelists_test.cpp)
# An info entry's description read as a browser reads it.
add_test(NAME knav_info_description_html
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/infodescription.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/infodescription.html)
# The tree's node output, which its walk writes through.
target_sources(ovtknav_objects PRIVATE lists/treenodeoutput.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/treewalk_test.cpp)
# The tree's search for a node by its text or its object.
target_sources(ovtknav_objects PRIVATE lists/treesearch.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/treesearch_test.cpp)
# The tree goldens: strict JSON and well-formed XML, as the list's.
add_test(NAME knav_tree_golden_xml
         COMMAND xmllint --noout ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/treegroups.xml
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/treecycle.xml)
add_test(NAME knav_tree_golden_json
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/strictjson.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/treegroups.json
                 ${CMAKE_CURRENT_SOURCE_DIR}/lists/testdata/treecycle.json)
# The list view's client requests: the verb table, paging, streaming and
# moving rows.
target_sources(ovtknav_objects PRIVATE lists/listviewrequests.cpp lists/pagingrequests.cpp
  lists/listquicksearch.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/listviewrequests_test.cpp)
# The list view's default actions.
target_sources(ovtknav_objects PRIVATE lists/listviewdefault.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/listviewdefault_test.cpp)
# What the list and tree requests share: the verb of a request, the fields
# of its text, the application a default action names.
target_sources(ovtknav_objects PRIVATE lists/requestverb.cpp lists/readableapplication.cpp)
# The tree's requests: its verb table with the menu, the default action and
# the binding's limits, the node requests and the move.
target_sources(ovtknav_objects PRIVATE lists/treerequests.cpp lists/treenoderequests.cpp
                                       lists/treeitemmove.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/treenoderequests_test.cpp)
target_sources(ovtknav_lists_test PRIVATE lists/treerequests_test.cpp lists/treeitemmove_test.cpp)
