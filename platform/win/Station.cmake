# The window station and the unattended journal.
target_sources(quillon_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/JsonString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Journal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JournalReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationDirectory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationLocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InboxWatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationMembership.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationMemberships.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationProtocol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StationSockets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowStation.cpp)
