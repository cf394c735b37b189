# An item's value loaded for an object: its sources, the display text along
# its path, its value expression, and the slices of a streamed list.
target_sources(ovtzirk_objects PRIVATE
  lists/loading/itemattributeload.cpp
  lists/loading/liststreaming.cpp
  lists/loading/valueexpression.cpp
)
