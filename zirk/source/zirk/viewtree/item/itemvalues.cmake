# The calls through which an item's value and search condition reach its
# controls.
target_sources(ovtzirk_objects PRIVATE
  viewtree/item/itemvaluecalls.cpp
  viewtree/item/itemwritequeryfield.cpp
)
