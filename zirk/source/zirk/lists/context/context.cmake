# The list context of an item's list: its query conditions and state, its
# cells, aggregation lines, line feeds and context menus, the editor of a
# cell and the log of in-place edits.
target_sources(ovtzirk_objects PRIVATE
  lists/context/aggregationline.cpp
  lists/context/columntextfilter.cpp
  lists/context/controloption.cpp
  lists/context/inplaceactionlog.cpp
  lists/context/inplaceapplication.cpp
  lists/context/inplaceparameters.cpp
  lists/context/linefeeds.cpp
  lists/context/listcells.cpp
  lists/context/listcards.cpp
  lists/context/listcolumns.cpp
  lists/context/listconstruction.cpp
  lists/context/listdata.cpp
  lists/context/listpaging.cpp
  lists/context/listparameters.cpp
  lists/context/listselection.cpp
  lists/context/valuelistcontext.cpp
)
