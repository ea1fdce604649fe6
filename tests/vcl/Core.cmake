# Tests of components, controls, forms, the application, dialogs, SysUtils and the timer.
include(${CMAKE_CURRENT_LIST_DIR}/support/Support.cmake)

add_executable(vcl_core_tests
    ${CMAKE_CURRENT_LIST_DIR}/CoreComponentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreControlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreFormTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CorePropertyValueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreSysUtilsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreTimerTest.cpp
)
set_target_properties(vcl_core_tests PROPERTIES AUTOMOC ON)
target_link_libraries(vcl_core_tests PRIVATE quillon_vcl_test_support)
gtest_discover_tests(vcl_core_tests DISCOVERY_TIMEOUT 30
                     PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
