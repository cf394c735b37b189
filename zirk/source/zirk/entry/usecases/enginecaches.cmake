# The time-travel use cases of the running request, and the request entry's
# check of the engine cache version.
target_sources(ovtzirk_objects PRIVATE
  entry/usecases/timetravelusecases.cpp
)

ovt_add_tests(ovtzirk_timetravel_test
  SOURCES entry/usecases/timetravelusecases_test.cpp
  LIBS ovtzirk_static)

ovt_add_tests(ovtzirk_requestcaches_test
  SOURCES entry/usecases/requestcaches_test.cpp
  LIBS ovtzirk_static ovthostcore)
