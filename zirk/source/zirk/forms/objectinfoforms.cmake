# The object-information forms of an object's class hierarchy.
target_sources(ovtzirk_objects PRIVATE
  forms/objectinfoforms.cpp
)
