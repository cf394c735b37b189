# The forms: the building of application views from their definitions.
target_sources(ovtzirk_objects PRIVATE
  forms/buildappview.cpp
  forms/viewsetupbase.cpp
)
