# The page of an application view: the page pipeline and its roads, the page
# headers and value pages, the refresh interval, and the writers the
# pipeline calls that later work completes; the neighbours' least forms in
# the view tree and the form writers.
target_sources(ovtzirk_objects PRIVATE
  generation/pipeline/appviewpage.cpp
  generation/pipeline/backgroundroad.cpp
  generation/pipeline/documentmessages.cpp
  generation/pipeline/showerrorapplication.cpp
  generation/pipeline/ordinaryroad.cpp
  generation/pipeline/pagelists.cpp
  generation/pipeline/pagetab.cpp
  generation/pipeline/portalroad.cpp
  generation/pipeline/showpostcommitapplication.cpp
  generation/pipeline/refreshinterval.cpp
  generation/pipeline/selectedobjectinfo.cpp
  generation/pipeline/taskpane.cpp
  generation/pipeline/viewbranches.cpp
)

ovt_add_tests(ovtzirk_generation_pipeline_test
  SOURCES generation/pipeline/appviewpage_test.cpp
          generation/pipeline/pagetab_test.cpp
          generation/pipeline/refreshinterval_test.cpp
          generation/pipeline/selectedobjectinfo_test.cpp
          generation/pipeline/taskpane_test.cpp
          generation/pipeline/templatebranch_test.cpp
          generation/pipeline/viewbranches_test.cpp
          generation/pipeline/zoombranches_test.cpp
          generation/testing/recordingpagecontrol.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_generation_pipeline_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_generation_pipeline_test ovttelemetry)
