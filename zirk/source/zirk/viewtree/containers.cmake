# The control containers: the creation of their controls, the binding of the
# role interfaces, the controls' template files, and the writer calls made in
# the containers' writer scopes.
target_sources(ovtzirk_objects PRIVATE
  viewtree/vccreate.cpp
  viewtree/vctemplate.cpp
  viewtree/writercalls.cpp
)
