# The lines of the application-view cache and the cached views they keep.
target_sources(ovtzirk_objects PRIVATE
  viewtree/appviewlines.cpp
  viewtree/cacheappviewguard.cpp
)
