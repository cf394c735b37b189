# The view layer's least forms that the view steps call: view results and
# the application that follows a commit.
target_sources(ovtzirk_objects PRIVATE
  viewcache/branchviewresult.cpp
  viewcache/listselection.cpp
  viewcache/postcommitapplication.cpp
  viewcache/viewresult.cpp
)

ovt_add_tests(ovtzirk_viewresults_test
  SOURCES viewcache/listselection_test.cpp
          viewcache/viewresult_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewresults_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
