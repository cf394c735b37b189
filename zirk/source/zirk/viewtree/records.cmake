# The copy and release rules of the view records, explanations, and the
# outside check of the branch name matching against SQLite's LIKE.
add_executable(ovtzirk_branchnamematch viewtree/testing/branchnamematch.cpp)
target_link_libraries(ovtzirk_branchnamematch PRIVATE ovtwytgui)
add_test(NAME branch_name_match_agrees_with_sqlite_like
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/viewtree/branchnamematch_like_test.py
                 $<TARGET_FILE:ovtzirk_branchnamematch>)
