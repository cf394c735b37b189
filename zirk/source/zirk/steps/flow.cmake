# The control-flow steps, the client steps' bodies, the view calls with
# their call record and the error application, and the routines of the
# index path and the overlay path.
target_sources(ovtzirk_objects PRIVATE
  steps/callcontextscope.cpp
  steps/clientstepbodies.cpp
  steps/clientsteps.cpp
  steps/controlflowframe.cpp
  steps/errorapplication.cpp
  steps/ifstep.cpp
  steps/indexpath.cpp
  steps/inplacecommand.cpp
  steps/referencetexts.cpp
  steps/trystep.cpp
  steps/viewcalls.cpp
  steps/whilestep.cpp
)

ovt_add_tests(ovtzirk_flow_test
  SOURCES steps/callcontextscope_test.cpp
          steps/clientstepbodies_test.cpp
          steps/controlflowsteps_test.cpp
          steps/errorapplication_test.cpp
          steps/indexpath_test.cpp
          steps/inplacecommand_test.cpp
          steps/referencetexts_test.cpp
          steps/visits_test.cpp
          steps/viewcalls_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_flow_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_flow_test ovttelemetry ovtrecordingcontrols)
