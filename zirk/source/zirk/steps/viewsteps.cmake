# Application view steps: the view step and its page, the branches and
# commands of a view's answer, the call record, the view layer the steps
# reach and its least reading of a posted view.
target_sources(ovtzirk_objects PRIVATE
  steps/branchcallcontext.cpp
  steps/branchsteps.cpp
  steps/breadcrumblist.cpp
  steps/callrecord.cpp
  steps/readviewresults.cpp
  steps/viewlayer.cpp
  steps/viewsteps.cpp
)

ovt_add_tests(ovtzirk_viewsteps_test
  SOURCES steps/viewsteps_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_viewsteps_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewsteps_test ovttelemetry ovtrecordingcontrols)
