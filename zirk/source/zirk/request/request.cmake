# The request object, its adapter and dispatch table, header and status
# texts, the session argument and the step-depth limit each request carries,
# and the switch context a portal page leaves on it.
target_sources(ovtzirk_objects PRIVATE
  request/switchcontext.cpp
  request/appcontrol.cpp
  request/applicationsetting.cpp
  request/requesthistory.cpp
  request/controldispatch.cpp
  request/headertext.cpp
  request/httpstatus.cpp
  request/maxstackdepth.cpp
  request/requestsessionargument.cpp
  request/zirkcontrol.cpp
)

ovt_add_tests(ovtzirk_request_test ISOLATED "the stack depth setting is read once"
  SOURCES request/appcontrol_test.cpp
          request/controldispatch_test.cpp
          request/httpstatus_test.cpp
          request/maxstackdepth_test.cpp
          request/requestsessionargument_test.cpp
          request/zirkcontrol_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_request_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
