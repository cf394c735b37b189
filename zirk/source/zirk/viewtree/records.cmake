# Helper "records": explanation aggregates and entries, copies of control
# containers, page objects and mark arrays.
target_sources(ovtzirk_objects PRIVATE
  viewtree/explanationentry.cpp
  viewtree/explanations.cpp
  viewtree/markarray.cpp
  viewtree/pageobject.cpp
  viewtree/vccopy.cpp
)
