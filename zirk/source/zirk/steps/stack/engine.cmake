# The engine stack (EngineStack) and its step interpreter: dispatch, the
# kinds of step (branch, call-application with its portal page, client, if,
# object, try, view, while), step sequences, application runs, the simple
# steps' executors and the breadcrumb a restored transaction gets back.
target_sources(ovtzirk_objects PRIVATE
  steps/stack/branchsteps.cpp
  steps/stack/callappstep.cpp
  steps/stack/callportalpage.cpp
  steps/stack/clientsteps.cpp
  steps/stack/engstack.cpp
  steps/stack/ifstep.cpp
  steps/stack/objectsteps.cpp
  steps/stack/restorebreadcrumb.cpp
  steps/stack/trystep.cpp
  steps/stack/viewsteps.cpp
  steps/stack/whilestep.cpp
  steps/stack/applicationrun.cpp
  steps/stack/stepexecutors.cpp
  steps/stack/stepsequence.cpp
)

ovt_add_tests(ovtzirk_engine_test ISOLATED "the request-expression setting is read once"
  SOURCES steps/stack/applicationrun_test.cpp
          steps/stack/engstack_test.cpp
          steps/stack/stepexecutors_test.cpp
          steps/stack/stepsequence_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_engine_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_engine_test ovttelemetry)
