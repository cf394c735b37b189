# The order of list rows: the default comparer, the sort record with its row
# comparison, and the sorting and filtering of list rows by sort criteria.
target_sources(ovtzirk_objects PRIVATE
  lists/sorting/comparedefault.cpp
  lists/sorting/listsort.cpp
  lists/sorting/sortcontext.cpp
)
