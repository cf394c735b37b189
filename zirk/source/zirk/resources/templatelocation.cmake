# The prepared resource directory in which the controls find their templates.
target_sources(ovtzirk_objects PRIVATE
  resources/templatelocation.cpp
)
