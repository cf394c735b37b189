# The columns of a list: the check of a stored display view against the
# attributes its list shows, and the search-result flags of a view.
target_sources(ovtzirk_objects PRIVATE
  lists/columns/columnitems.cpp
  lists/columns/displayview.cpp
  lists/columns/searchresultview.cpp
  lists/columns/validatecolumns.cpp
)
