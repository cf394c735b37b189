# The query text of a search view: written from its terms record, read back
# into it with the kernel's tokenizer, the columns its conditions name, and
# the view's kept query read again when the view is shown.
target_sources(ovtzirk_objects PRIVATE
  lists/query/querycolumns.cpp
  lists/query/querytextbuilder.cpp
  lists/query/querytextparser.cpp
  lists/query/readviewquery.cpp
  lists/query/viewqueryscope.cpp
)
