# Tests of form files and the standard controls: vcl_forms_tests.
add_executable(vcl_forms_tests
    ${CMAKE_CURRENT_LIST_DIR}/FormsTestClasses.h
    ${CMAKE_CURRENT_LIST_DIR}/FormsParserTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormsRoundTripTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormsReadErrorsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ControlsParentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ControlsButtonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ControlsRadioGroupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ControlsFontTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ControlsLookTest.cpp
)
set_target_properties(vcl_forms_tests PROPERTIES AUTOMOC ON)
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(vcl_forms_tests PRIVATE quillon_vcl_test_support quillon::vcl
                      GTest::gtest Qt6::Test Qt6::Widgets)
gtest_discover_tests(vcl_forms_tests DISCOVERY_TIMEOUT 30
                     PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
