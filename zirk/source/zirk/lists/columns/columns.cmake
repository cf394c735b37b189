# The columns of a list: its column items from its column setting (with
# the field's defined columns and its aggregates' attributes), the check of
# a stored display view against the attributes its list shows, and the
# search-result flags of a view.
target_sources(ovtzirk_objects PRIVATE
  lists/columns/aggregatecolumns.cpp
  lists/columns/columnitems.cpp
  lists/columns/definedcolumns.cpp
  lists/columns/displayview.cpp
  lists/columns/searchresultview.cpp
)
