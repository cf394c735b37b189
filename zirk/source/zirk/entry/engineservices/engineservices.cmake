# The engine service object: the site of the controls, its services and the
# binding of the view scope and context its operations read.
target_sources(ovtzirk_objects PRIVATE
  entry/engineservices/engineviewcontext.cpp
  entry/engineservices/engineviewrequest.cpp
  entry/engineservices/engineviewservice.cpp
)

# A control in a COM library of its own, as the controls library serves
# them, for the tests that site it on the service object.
add_library(ovtservicecontrol MODULE entry/testdata/servicecontrol.cpp)
set_target_properties(ovtservicecontrol PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                   VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(ovtservicecontrol PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(ovtservicecontrol PRIVATE ovtweb)

ovt_add_tests(ovtzirk_engineservices_test ISOLATED "the per-thread view service and its lock count stay"
  SOURCES entry/engineservices/engineviewservice_test.cpp
          entry/engineservices/servicecontrol_test.cpp
  LIBS ovtzirk_static ovthostcore)
add_dependencies(ovtzirk_engineservices_test ovtservicecontrol)
target_compile_definitions(ovtzirk_engineservices_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")

ovt_add_tests(ovtzirk_customcontrol_service_test ISOLATED "the control cache keeps its entries"
  SOURCES entry/engineservices/customcontrol_test.cpp
  LIBS ovtzirk_static)
add_dependencies(ovtzirk_customcontrol_service_test ovtcachetestcontrol ovttelemetry)
target_compile_definitions(ovtzirk_customcontrol_service_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
