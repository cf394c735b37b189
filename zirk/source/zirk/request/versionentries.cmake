# The version entries a step's dictionary shows under time travel.
target_sources(ovtzirk_objects PRIVATE
  request/versionentries.cpp
)
