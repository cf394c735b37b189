# The task pane's writer call.
target_sources(ovtzirk_objects PRIVATE
  generation/pagesupport/taskwritercalls.cpp
)
