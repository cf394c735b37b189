# Checks on items without their whole preparation: the state an expression
# reads, mandatory lists, the controls an item has, and the objects a record
# allows.
target_sources(ovtzirk_objects PRIVATE
  lists/checks/allowedobjects.cpp
  lists/checks/commonattributes.cpp
  lists/checks/fieldaccess.cpp
  lists/checks/itemstatechecks.cpp
)
