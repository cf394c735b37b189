# The application call a request keeps for a later run.
target_sources(ovtzirk_objects PRIVATE
  request/pendingapplication.cpp
)

ovt_add_tests(ovtzirk_pendingapplication_test
  SOURCES request/pendingapplication_test.cpp
  LIBS ovtzirk_static)
