# The answer to a posted request addressed to one page.
target_sources(ovtzirk_objects PRIVATE
  viewtree/openpage/pageaddressed.cpp
)
