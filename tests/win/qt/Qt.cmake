# Tests of the Qt layer every GUI program of the machine shares: win_qt_tests.
add_executable(win_qt_tests
  ${CMAKE_CURRENT_LIST_DIR}/QtLayerTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtMessagesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemTimerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MachineFontsTest.cpp)
find_package(Fontconfig REQUIRED)
target_link_libraries(win_qt_tests PRIVATE quillon::win_qt quillon::test_qt_support GTest::gtest
                      Fontconfig::Fontconfig)
gtest_discover_tests(win_qt_tests DISCOVERY_TIMEOUT 30
                     PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
