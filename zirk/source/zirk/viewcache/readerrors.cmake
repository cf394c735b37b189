# The read errors a posted view collects.
target_sources(ovtzirk_objects PRIVATE
  viewcache/readerrors.cpp
)
