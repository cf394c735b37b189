# The preparation of a view's pages, page trees and items before they are
# written, which the view tree's headers declare.
target_sources(ovtzirk_objects PRIVATE
  lists/preparation/fieldlocators.cpp
  lists/preparation/formviews.cpp
  lists/preparation/itemcaption.cpp
  lists/preparation/itempreparation.cpp
  lists/preparation/pagetree.cpp
  lists/preparation/preparechildren.cpp
  lists/preparation/preparepages.cpp
  lists/preparation/scopecondition.cpp
  lists/preparation/visiblechildren.cpp
)
