# Symbols: the paths of their images and the preparation of the images into
# every theme's directory. The paths' tests are in the area's shared program
# (resources/resources.cmake), the preparation's beside the client files'.
target_sources(ovtzirk_objects PRIVATE
  resources/symbols/symbolpaths.cpp
  resources/symbols/symbolpreparation.cpp
)
