# Drives, DOS paths, reading and writing files whole, private files, processes, the Windows directory,
# profile files, WinExec.
target_sources(quillon_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DosPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileReads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileWrites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Machine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowsDirectory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IniDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfileFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Profile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemColors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErrnoToWinExec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Instances.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrivateFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Processes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinExec.cpp)

# The start signal's half in the started program runs before main: it is linked into every
# program that links the platform, not only into those that call it.
add_library(quillon_win_start OBJECT ${CMAKE_CURRENT_LIST_DIR}/StartSignal.cpp)
target_sources(quillon_win INTERFACE $<TARGET_OBJECTS:quillon_win_start>)
