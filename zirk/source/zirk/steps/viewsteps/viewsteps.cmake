# Application view steps: the view step and its page, the branches and
# commands of a view's answer, the call record, the view layer the steps
# reach and its least reading of a posted view.
target_sources(ovtzirk_objects PRIVATE
  steps/viewsteps/applyviewresult.cpp
  steps/viewsteps/branchcallcontext.cpp
  steps/viewsteps/breadcrumblist.cpp
  steps/viewsteps/callrecord.cpp
  steps/viewsteps/readviewresults.cpp
  steps/viewsteps/viewlayer.cpp
)

ovt_add_tests(ovtzirk_viewsteps_test
  SOURCES steps/viewsteps/readviewresults_test.cpp
          steps/viewsteps/viewsteps_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_viewsteps_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewsteps_test ovttelemetry ovtrecordingcontrols)
