# Control classes by ProgID for both control caches, the clearing of control
# sites, and the thread's engine service object as the areas below the entry
# reach it.
target_sources(ovtzirk_objects PRIVATE
  state/controlclassid.cpp
  state/controlsite.cpp
  state/threadengineservice.cpp
)
