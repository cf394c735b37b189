# The engine cache registry (the thread's table, slot numbers, the cache
# version) and the engine caches, with the least forms of the lookups that
# view generation completes.
target_sources(ovtzirk_objects PRIVATE
  state/acceleratorcache.cpp
  state/acceleratorcachelookup.cpp
  state/cachelimitsetting.cpp
  state/classappcache.cpp
  state/classappvalue.cpp
  state/controlcaches.cpp
  state/dispatchercache.cpp
  state/dispatcherentry.cpp
  state/enginecacheregistry.cpp
  state/featurecontrolcache.cpp
  state/filedispatcher.cpp
  state/findorbuildcachedcontrol.cpp
  state/servicecache.cpp
  state/variablestokeepcache.cpp
)

ovt_add_tests(ovtzirk_cacheregistry_test ISOLATED "the cache registry keeps its slots and version"
  SOURCES state/enginecacheregistry_test.cpp
          state/enginecaches_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_cacheregistry_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
