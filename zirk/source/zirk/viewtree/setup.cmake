# Helper "setup": item settings and flag words, item predicates, property
# entries and branch targets, view entries and the set-up of items.
target_sources(ovtzirk_objects PRIVATE
  viewtree/branchtargets.cpp
  viewtree/itempredicates.cpp
  viewtree/itemproperty.cpp
  viewtree/itemsettings.cpp
  viewtree/itemsetup.cpp
  viewtree/scopeflags.cpp
  viewtree/viewentry.cpp
)
