# The posted fields of a view read back (the field selectors, event
# arguments, named-control lookups, UI paths) and in-place editing of list cells; the
# outside check of the field selectors against bodies made by python and
# node.
target_sources(ovtzirk_objects PRIVATE
  viewtree/inplace/inplacedata.cpp
  viewtree/inplace/inplaceeditform.cpp
  viewtree/inplace/inplaceedititem.cpp
  viewtree/inplace/inplaceitemexpressions.cpp
  viewtree/inplace/inplacetarget.cpp
  viewtree/inplace/inplaceeditor.cpp
  viewtree/inplace/postedfieldlist.cpp
  viewtree/inplace/postedfields.cpp
  viewtree/inplace/uipath.cpp
)

ovt_add_tests(ovtzirk_viewtree_inplace_test
  SOURCES viewtree/inplace/inplacedata_test.cpp
          viewtree/inplace/inplaceedititem_test.cpp
          viewtree/inplace/inplaceeditor_test.cpp
          viewtree/inplace/inplacetarget_test.cpp
          viewtree/inplace/postedfields_test.cpp
          viewtree/inplace/uipath_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewtree_inplace_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")

add_executable(ovtzirk_postedfieldsprobe viewtree/testing/postedfieldsprobe.cpp)
target_link_libraries(ovtzirk_postedfieldsprobe PRIVATE ovtzirk_static ovthostcore)
add_test(NAME posted_fields_read_as_python_and_node_send_them
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/viewtree/postedfields_outside_test.py
                 $<TARGET_FILE:ovtzirk_postedfieldsprobe>
                 ${CMAKE_CURRENT_SOURCE_DIR}/viewtree/testing/postedforms.mjs)
