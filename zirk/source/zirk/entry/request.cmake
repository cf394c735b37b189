# The request object, its adapter and dispatch table, the header use cases
# and the request entry; the engine stack's depth limit and the least forms
# of the engine state and the thread's engine record, which the step engine
# and the state work complete.
target_sources(ovtzirk_objects PRIVATE
  entry/appcontrol.cpp
  entry/controldispatch.cpp
  entry/headertext.cpp
  entry/headerusecases.cpp
  entry/httpstatus.cpp
  entry/requestentry.cpp
  entry/sessionargument.cpp
  entry/stepcallcontext.cpp
  entry/zirkcontrol.cpp
  state/enginestatecache.cpp
  steps/engstack.cpp
  steps/engstate.cpp
)

ovt_add_tests(ovtzirk_request_test
  SOURCES entry/appcontrol_test.cpp
          entry/controldispatch_test.cpp
          entry/headerusecases_test.cpp
          entry/httpstatus_test.cpp
          entry/requestentry_test.cpp
          entry/sessionargument_test.cpp
          entry/stepcallcontext_test.cpp
          entry/zirkcontrol_test.cpp
          steps/engstack_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_request_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
# The request entry's page digests uploads.
target_link_libraries(ovtzirk_objects PUBLIC ovtwytsec)
