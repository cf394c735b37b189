# The background job pool.
target_sources(ovtzirk_objects PRIVATE
  state/asyncjobpool.cpp
)
