# The control-flow steps, the client steps' bodies, the view calls with
# their call record and the error application, and the routines of the
# index path and the overlay path.
target_sources(ovtzirk_objects PRIVATE
  steps/flow/clientstepbodies.cpp
  steps/flow/controlflowframe.cpp
  steps/flow/errorapplication.cpp
  steps/flow/indexpath.cpp
  steps/flow/inplacecommand.cpp
  steps/flow/referencetexts.cpp
  steps/flow/viewcalls.cpp
)

ovt_add_tests(ovtzirk_flow_test
  SOURCES steps/flow/clientstepbodies_test.cpp
          steps/flow/controlflowsteps_test.cpp
          steps/flow/errorapplication_test.cpp
          steps/flow/indexpath_test.cpp
          steps/flow/inplacecommand_test.cpp
          steps/flow/referencetexts_test.cpp
          steps/flow/visits_test.cpp
          steps/flow/viewcalls_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_flow_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_flow_test ovttelemetry ovtrecordingcontrols)
