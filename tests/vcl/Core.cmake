# Tests of components, controls, forms, the application, dialogs, SysUtils and the timer.
include(${CMAKE_CURRENT_LIST_DIR}/support/Support.cmake)
