# Reference, selection and display controls: the object reference field with
# its delegate and browse branch, the pick list, the dictionary selection,
# the display texts of offered objects, the symbol of an object and the
# option text of a weighted menu (a menu bar's or a list's row menus), the
# menu bar, the task pane, the access list and the attribute path.
target_sources(ovtknav_objects PRIVATE references/acltypeorder.cpp
                                       references/controlarguments.cpp
                                       references/menubarentries.cpp
                                       references/menubarmenus.cpp
                                       references/menuoptionstring.cpp
                                       references/objectdisplaytext.cpp
                                       references/objectimageurl.cpp
                                       references/objectset.cpp
                                       references/pickdisplay.cpp
                                       references/pickoptions.cpp
                                       references/pickreadback.cpp
                                       references/pickshownentries.cpp
                                       references/scopedictionary.cpp
                                       references/taskbubblecount.cpp
                                       references/taskcollapse.cpp
                                       references/taskgroups.cpp
                                       references/taskwidgetpane.cpp
                                       references/xmlacl.cpp
                                       references/xmlattrpath.cpp
                                       references/xmldictsel.cpp
                                       references/xmlmenubar.cpp
                                       references/xmlobjnav.cpp
                                       references/xmlpick.cpp
                                       references/xmltask.cpp)

ovt_add_tests(ovtknav_references_test
  SOURCES references/objectimageurl_test.cpp references/objectdisplaytext_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_references_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")

ovt_add_tests(ovtknav_referencecontrols_test
  SOURCES references/xmlpick_test.cpp references/xmlobjnav_test.cpp
          references/xmldictsel_test.cpp references/xmlmenubar_test.cpp
          references/xmlattrpath_test.cpp references/xmlacl_test.cpp
          references/xmltask_test.cpp
  LIBS ovtknav_static)
target_include_directories(ovtknav_referencecontrols_test PRIVATE ${CMAKE_SOURCE_DIR}/zirk/source/zirk)
target_compile_definitions(ovtknav_referencecontrols_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/references/testdata")
# The goldens are what the browser side reads: well-formed XML and strict
# JSON.
add_test(NAME knav_references_golden_xml
         COMMAND xmllint --noout ${CMAKE_CURRENT_SOURCE_DIR}/references/testdata/picks.xml
                 ${CMAKE_CURRENT_SOURCE_DIR}/references/testdata/objnav.xml
                 ${CMAKE_CURRENT_SOURCE_DIR}/references/testdata/dictsel.xml
                 ${CMAKE_CURRENT_SOURCE_DIR}/references/testdata/menubar.xml
                 ${CMAKE_CURRENT_SOURCE_DIR}/references/testdata/taskpane.xml
                 ${CMAKE_CURRENT_SOURCE_DIR}/references/testdata/attrpath.xml)
add_test(NAME knav_references_golden_json
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/strictjson.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/references/testdata/picks.json
                 ${CMAKE_CURRENT_SOURCE_DIR}/references/testdata/objnav.json
                 ${CMAKE_CURRENT_SOURCE_DIR}/references/testdata/dictsel.json
                 ${CMAKE_CURRENT_SOURCE_DIR}/references/testdata/menubar.json
                 ${CMAKE_CURRENT_SOURCE_DIR}/references/testdata/taskpane.json
                 ${CMAKE_CURRENT_SOURCE_DIR}/references/testdata/attrpath.json)
