# Helper "evaluation": the attribute-path guard, the control scope, item
# expressions and item state, view hints, control, page and row conditions,
# scope validation, the value list context and the preloading of values.
target_sources(ovtzirk_objects PRIVATE
  viewcache/conditionobject.cpp
  viewtree/attributepathguard.cpp
  viewtree/controlcondition.cpp
  viewtree/controlscope.cpp
  viewtree/itemexpression.cpp
  viewtree/itemloadvalues.cpp
  viewtree/itemstate.cpp
  viewtree/pagecondition.cpp
  viewtree/scopevalidation.cpp
  viewtree/valuelistcontext.cpp
  viewtree/viewhint.cpp
)
