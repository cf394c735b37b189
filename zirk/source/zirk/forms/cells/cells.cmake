# The set-up of items from form layout cells: their names and options, the
# order of field definitions, the layout options and explanation files.
target_sources(ovtzirk_objects PRIVATE
  forms/cells/explanationtext.cpp
  forms/cells/formcell.cpp
  forms/cells/formcellshown.cpp
  forms/cells/fieldorder.cpp
  forms/cells/itemcellsetup.cpp
  forms/cells/itemnames.cpp
  forms/cells/itemoptions.cpp
  forms/cells/layoutoptions.cpp
  forms/cells/nestedcolumns.cpp
  forms/cells/spancopies.cpp
)
