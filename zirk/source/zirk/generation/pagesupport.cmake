# The operations the page generation shares: the view's page scope in the
# engine service object, the object records of item writers, the posted
# view's query scope, the text lists of property values, the page checks and
# attributes, the focus and the call-context mode, and the page control's
# document calls.
target_sources(ovtzirk_objects PRIVATE
  generation/documentwritercalls.cpp
  generation/focusmode.cpp
  generation/objectcontext.cpp
  generation/pagechecks.cpp
  generation/textlist.cpp
  generation/viewpagescope.cpp
  generation/viewqueryscope.cpp
)
