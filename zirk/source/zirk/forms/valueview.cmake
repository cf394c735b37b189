# The value view of one object.
target_sources(ovtzirk_objects PRIVATE
  forms/valueview.cpp
)
