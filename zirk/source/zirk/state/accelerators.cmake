# The accelerator entries of key combinations that the accelerator cache
# builds on first request.
target_sources(ovtzirk_objects PRIVATE
  state/acceleratorentry.cpp
)
