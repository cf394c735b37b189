# The request kind flags the entry reads from "xhr", "pt", "sp" and "mssid".
target_sources(ovtzirk_objects PRIVATE
  request/requestflags.cpp
)

ovt_add_tests(ovtzirk_requestflags_test
  SOURCES request/requestflags_test.cpp
  LIBS ovtzirk_static ovthostcore)
