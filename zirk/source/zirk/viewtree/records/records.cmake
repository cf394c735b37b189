# The view records' copy rules (control containers, explanation entries),
# page objects, mark arrays and explanation aggregates; the outside check of
# the branch name matching against SQLite's LIKE.
target_sources(ovtzirk_objects PRIVATE
  viewtree/records/explanationentry.cpp
  viewtree/records/explanations.cpp
  viewtree/records/markarray.cpp
  viewtree/records/objectexplanations.cpp
  viewtree/records/pageobject.cpp
  viewtree/records/vccopy.cpp
)

ovt_add_tests(ovtzirk_viewtree_records_test
  SOURCES viewtree/records/explanationentry_test.cpp
          viewtree/records/explanations_test.cpp
          viewtree/records/markarray_test.cpp
          viewtree/records/pageobject_test.cpp
          viewtree/records/vccopy_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewtree_records_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")

add_executable(ovtzirk_branchnamematch viewtree/testing/branchnamematch.cpp)
target_link_libraries(ovtzirk_branchnamematch PRIVATE ovtwytgui)
target_include_directories(ovtzirk_branchnamematch PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
add_test(NAME branch_name_match_agrees_with_sqlite_like
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/viewtree/branchnamematch_like_test.py
                 $<TARGET_FILE:ovtzirk_branchnamematch>)
