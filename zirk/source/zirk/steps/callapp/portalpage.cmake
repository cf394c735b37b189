# The portal page of a call-application step with the switch context it
# leaves on the request, the use-case log's object context, and the
# breadcrumb a restored transaction gets back from the state.
target_sources(ovtzirk_objects PRIVATE
  steps/callapp/usecaselogaction.cpp
)

ovt_add_tests(ovtzirk_portalpage_test
  SOURCES steps/callapp/portalpage_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_portalpage_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_portalpage_test ovttelemetry)
