# Drives, DOS paths, the Windows directory, profile files, WinExec.
target_sources(quillon_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DosPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Machine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowsDirectory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IniDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfileFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Profile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemColors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErrnoToWinExec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinExec.cpp)
