# Tests of components, controls, forms, the application, dialogs, SysUtils and the timer.
include(${CMAKE_CURRENT_LIST_DIR}/support/Support.cmake)

# A whole program on the class library, which the tests run as a process of its own.
add_executable(vcl_core_run_program ${CMAKE_CURRENT_LIST_DIR}/programs/CoreRunProgram.cpp)
set_target_properties(vcl_core_run_program PROPERTIES AUTOMOC ON)
target_link_libraries(vcl_core_run_program PRIVATE quillon::vcl)

add_executable(vcl_core_tests
    ${CMAKE_CURRENT_LIST_DIR}/CoreApplicationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreComponentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreControlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreDialogsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreFormTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CorePropertyValueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreRunTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreSysUtilsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreTimerTest.cpp
)
set_target_properties(vcl_core_tests PROPERTIES AUTOMOC ON)
target_link_libraries(vcl_core_tests PRIVATE quillon_vcl_test_support)
target_compile_definitions(vcl_core_tests PRIVATE
    CORE_RUN_PROGRAM="$<TARGET_FILE:vcl_core_run_program>")
add_dependencies(vcl_core_tests vcl_core_run_program)
gtest_discover_tests(vcl_core_tests DISCOVERY_TIMEOUT 30
                     PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
