# What the engine reads of the request through its adapter.
target_sources(ovtzirk_objects PRIVATE
  request/appcontrolqueries.cpp
)
