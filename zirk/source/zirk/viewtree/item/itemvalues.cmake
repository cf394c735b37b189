# The calls through which an item's value reaches its controls.
target_sources(ovtzirk_objects PRIVATE
  viewtree/item/itemvaluecalls.cpp
)
