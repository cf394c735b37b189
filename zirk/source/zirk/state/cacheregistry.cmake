# The engine cache registry: the thread's table, slot numbers and the cache
# version.
target_sources(ovtzirk_objects PRIVATE
  state/enginecacheregistry.cpp
)

ovt_add_tests(ovtzirk_cacheregistry_test
  SOURCES state/enginecacheregistry_test.cpp
  LIBS ovtzirk_static)
