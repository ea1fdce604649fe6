# The window station, the unattended journal and the Qt event-loop binding.
target_sources(quillon_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/JsonString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Journal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JournalReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationDirectory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationLocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationMembership.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationProtocol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationSockets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowStation.cpp)

# The station's inbox read from a Qt event loop.
add_library(quillon_win_qt STATIC ${CMAKE_CURRENT_LIST_DIR}/qt/StationNotifier.cpp)
add_library(quillon::win_qt ALIAS quillon_win_qt)
target_link_libraries(quillon_win_qt PUBLIC quillon::win Qt6::Core)
