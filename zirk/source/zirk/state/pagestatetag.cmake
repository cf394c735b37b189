# Page-state tags: the HMAC every state part carries out of the server, and
# the parts of one answer that must come back together.
target_sources(ovtzirk_objects PRIVATE
  state/pagestatetag.cpp
  state/writtenparts.cpp
)
target_link_libraries(ovtzirk_objects PUBLIC ovtwytsec)

ovt_add_tests(ovtzirk_pagestatetag_test ISOLATED "the state key is read once"
  SOURCES state/pagestatetag_test.cpp
          state/writtenparts_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_pagestatetag_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_pagestatetag_test ovttelemetry)
