# quillon::win_qt: top-level windows bound to the station, modal boxes and modal loops,
# system timers, and the 3.1 look (fonts, colours, style).
add_library(quillon_win_qt STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationEnding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClassicStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeferredIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MachineFonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageGlyphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalLoop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationNotifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowsFonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowsLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowsPalette.cpp)
add_library(quillon::win_qt ALIAS quillon_win_qt)
quillon_header_folder(quillon_win_qt platform/win/qt)
find_package(Fontconfig REQUIRED)
target_link_libraries(quillon_win_qt PUBLIC quillon::win Qt6::Core Qt6::Gui Qt6::Widgets
                      PRIVATE Fontconfig::Fontconfig)
