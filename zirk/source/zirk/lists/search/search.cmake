# The search aspect and the template category of the view being shown,
# which the view tree's guards declare.
target_sources(ovtzirk_objects PRIVATE
  lists/search/listsearch.cpp
  lists/search/templatecategory.cpp
)
