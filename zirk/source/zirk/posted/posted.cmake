# The posted-values reader: a posted view decoded, its fields walked by their
# indices, its read errors judged, its branch context and zoom commands.
target_sources(ovtzirk_objects PRIVATE
  posted/branchcontext.cpp
  posted/branchresult.cpp
  posted/changeexpression.cpp
  posted/checkwalk.cpp
  posted/clientevent.cpp
  posted/containercalls.cpp
  posted/defaultfocus.cpp
  posted/errorlinescope.cpp
  posted/focusitemevent.cpp
  posted/focusread.cpp
  posted/focuskeys.cpp
  posted/inplaceclipboard.cpp
  posted/inplaceaggregateline.cpp
  posted/inplacecellstep.cpp
  posted/inplacecommit.cpp
  posted/inplaceedit.cpp
  posted/inplacesteps.cpp
  posted/itemhelp.cpp
  posted/pathdescent.cpp
  posted/itemread.cpp
  posted/linevalues.cpp
  posted/postedanswer.cpp
  posted/postedindex.cpp
  posted/queryfield.cpp
  posted/querypaths.cpp
  posted/readerflags.cpp
  posted/readjudgement.cpp
  posted/readvalues.cpp
  posted/unplacedfield.cpp
  posted/selectionlimit.cpp
  posted/valuechecks.cpp
  posted/validationmethods.cpp
  posted/valueread.cpp
  posted/selectiontext.cpp
  posted/selectionread.cpp
  posted/zoomintoitem.cpp
  posted/zoomstack.cpp
)

ovt_add_tests(ovtzirk_posted_test
  SOURCES posted/itemread_test.cpp
          posted/queryfield_test.cpp
          posted/querypaths_test.cpp
          posted/valueread_test.cpp
          posted/valuechecks_test.cpp
          posted/readvalues_test.cpp
          posted/readresultchecks_test.cpp
          posted/postedindex_test.cpp
          posted/postedanswer_test.cpp
          posted/branchcontext_test.cpp
          posted/readjudgement_test.cpp
          posted/zoomstack_test.cpp
          posted/clientevent_test.cpp
          posted/branchresult_test.cpp
          posted/zoomintoitem_test.cpp
          posted/selectiontext_test.cpp
          posted/selectionread_test.cpp
          posted/focusitemevent_test.cpp
          posted/itemhelp_test.cpp
          posted/inplacesteps_test.cpp
          posted/inplaceedit_test.cpp
          posted/containercalls_test.cpp
          generation/testing/recordingpagecontrol.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_posted_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_posted_test ovtrecordingcontrols)
