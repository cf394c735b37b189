# The forms: the building of application views from their definitions, and
# the page controls of their pages.
target_sources(ovtzirk_objects PRIVATE
  forms/attributeitem.cpp
  forms/attributepages.cpp
  forms/basevariables.cpp
  forms/buildappview.cpp
  forms/categorylistsettings.cpp
  forms/cellprecedence.cpp
  forms/columntree.cpp
  forms/createformkind.cpp
  forms/chainform.cpp
  forms/createobjectform.cpp
  forms/definitionpage.cpp
  forms/definitionrecord.cpp
  forms/entryitems.cpp
  forms/exploreformpages.cpp
  forms/exploreobjectforms.cpp
  forms/explorenode.cpp
  forms/formpagelist.cpp
  forms/formpage.cpp
  forms/layoutcolumns.cpp
  forms/formpagetitle.cpp
  forms/formtext.cpp
  forms/formviewitems.cpp
  forms/itemexpressions.cpp
  forms/languagebycode.cpp
  forms/listsettingsaggregate.cpp
  forms/nodematch.cpp
  forms/templateformpage.cpp
  forms/viewform.cpp
  forms/viewsetupbase.cpp
  forms/viewsetupdefinition.cpp
  forms/viewsetuproot.cpp
  forms/editattributesform.cpp
)

ovt_add_tests(ovtzirk_forms_test ISOLATED "the view cache keeps its pages"
  SOURCES forms/attributeitem_test.cpp
          forms/buildappview_test.cpp
          forms/cellprecedence_test.cpp
          forms/definitionpage_test.cpp
          forms/entryitems_test.cpp
          forms/exploreforms_test.cpp
          forms/explorenode_test.cpp
          forms/viewsetuproot_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_forms_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")

ovt_add_tests(ovtzirk_createformkind_test
  SOURCES forms/createformkind_test.cpp
          forms/nodematch_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_createformkind_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
