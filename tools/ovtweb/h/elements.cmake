# Page data: the text buffer, the element stack with its node cache and pool,
# and the XML and JSON serialisers with their dumps.
target_sources(ovtweb PRIVATE
  elementcache.cpp
  elementnode.cpp
  elementstack.cpp
  elementstackpool.cpp
  nodevalues.cpp
  pagedatadump.cpp
  pagedatajson.cpp
  pagedataxml.cpp
  strbuffer.cpp
)

ovt_add_tests(ovtweb_elements_test ISOLATED "the element-stack pool keeps its count"
  SOURCES elementstack_test.cpp nodevalues_test.cpp pagedata_test.cpp pagedatadump_test.cpp
          pagedatalazystatic_test.cpp strbuffer_test.cpp copybytes_test.cpp
  LIBS ovtweb nlohmann_json::nlohmann_json)
