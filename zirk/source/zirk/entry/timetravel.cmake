# The time-travel use cases of the running request.
target_sources(ovtzirk_objects PRIVATE
  entry/timetravelusecases.cpp
)

ovt_add_tests(ovtzirk_timetravel_test
  SOURCES entry/timetravelusecases_test.cpp
  LIBS ovtzirk_static)
