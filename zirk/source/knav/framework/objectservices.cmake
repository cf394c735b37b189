# Services the controls share: object menus and option entries, and the
# application call of a default action.
target_sources(ovtknav_objects PRIVATE
  framework/applicationcall.cpp
  framework/objectmenu.cpp
  framework/objectoptions.cpp)
