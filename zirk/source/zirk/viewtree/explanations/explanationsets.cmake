# The operations on a view part's explanation set.
target_sources(ovtzirk_objects PRIVATE
  viewtree/explanations/explanationset.cpp
)
