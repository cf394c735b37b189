# The view tree's item (Item): its members, one group to a file, and the
# records an item is built from.
target_sources(ovtzirk_objects PRIVATE
  viewtree/item/aggregatelines.cpp
  viewtree/item/continuationflags.cpp
  viewtree/item/formfielditem.cpp
  viewtree/item/item.cpp
  viewtree/item/itembranchapps.cpp
  viewtree/item/itemcontainer.cpp
  viewtree/item/itemloadvalues.cpp
  viewtree/item/itempredicates.cpp
  viewtree/item/itemrowmode.cpp
  viewtree/item/itemsetup.cpp
  viewtree/item/itemstate.cpp
  viewtree/item/scopeflags.cpp
  viewtree/item/scopeoperations.cpp
)
