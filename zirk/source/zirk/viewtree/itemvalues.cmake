# The calls through which an item's value and search condition reach its
# controls.
target_sources(ovtzirk_objects PRIVATE
  viewtree/itemvaluecalls.cpp
  viewtree/itemwritequeryfield.cpp
)
