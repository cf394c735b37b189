# The trace text of COM safe arrays.
target_sources(ovtzirk_objects PRIVATE
  diagnostics/safearraytrace.cpp
)

ovt_add_tests(ovtzirk_safearraytrace_test
  SOURCES diagnostics/safearraytrace_test.cpp
  LIBS ovtzirk_static)
