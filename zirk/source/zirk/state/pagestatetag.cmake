# Page-state tags: the HMAC every state part carries out of the server.
target_sources(ovtzirk_objects PRIVATE state/pagestatetag.cpp)
target_link_libraries(ovtzirk_objects PUBLIC ovtwytsec)

ovt_add_tests(ovtzirk_pagestatetag_test
  SOURCES state/pagestatetag_test.cpp
  LIBS ovtzirk_static)
add_dependencies(ovtzirk_pagestatetag_test ovttelemetry)
