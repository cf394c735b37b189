# The client events a request queues for its answer and the refresh tests
# of script and client-action steps.
target_sources(ovtzirk_objects PRIVATE
  request/clientevents.cpp
)

ovt_add_tests(ovtzirk_clientevents_test
  SOURCES request/clientevents_test.cpp
  LIBS ovtzirk_static ovthostcore)
