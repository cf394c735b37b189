# Page shell: user-object actions.
target_sources(ovtzirk_objects PRIVATE
  shell/userobjectaction.cpp
)
