# The page of an application view: the page pipeline and its roads, the page
# headers and value pages, the refresh interval, and the writers the
# pipeline calls that later work completes; the neighbours' least forms in
# the view tree and the form writers.
target_sources(ovtzirk_objects PRIVATE
  forms/pagecontrols.cpp
  generation/appviewpage.cpp
  generation/backgroundroad.cpp
  generation/documentmessages.cpp
  generation/errorapplication.cpp
  generation/ordinaryroad.cpp
  generation/pagelists.cpp
  generation/pagetab.cpp
  generation/portalroad.cpp
  generation/readviewquery.cpp
  generation/postcommitapplication.cpp
  generation/refreshinterval.cpp
  generation/selectedobjectinfo.cpp
  generation/taskpane.cpp
  generation/viewbranches.cpp
  viewtree/preparepages.cpp
)

ovt_add_tests(ovtzirk_generation_pipeline_test
  SOURCES generation/appviewpage_test.cpp
          generation/pagetab_test.cpp
          generation/refreshinterval_test.cpp
          generation/templatebranch_test.cpp
          generation/testing/recordingpagecontrol.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_generation_pipeline_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_generation_pipeline_test ovttelemetry)
