# Application calls: the call-application step with its wrapper lists and
# the portal switch, and the object and script steps.
target_sources(ovtzirk_objects PRIVATE
  steps/callapp/enterportal.cpp
  steps/callapp/wrapperlists.cpp
)

ovt_add_tests(ovtzirk_calls_test ISOLATED "the applications' wrapper lists are kept"
  SOURCES steps/callapp/callappstep_test.cpp
          steps/callapp/objectsteps_test.cpp
          steps/callapp/wrapperlists_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_calls_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_calls_test ovttelemetry)
