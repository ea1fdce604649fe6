# Components, controls, forms, application, dialogs, SysUtils, the timer.
target_sources(quillon_vcl PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Enums.h
    ${CMAKE_CURRENT_LIST_DIR}/Classes.h
    ${CMAKE_CURRENT_LIST_DIR}/Classes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Controls.h
    ${CMAKE_CURRENT_LIST_DIR}/Controls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Forms.h
    ${CMAKE_CURRENT_LIST_DIR}/Forms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Dialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/Dialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SysUtils.h
    ${CMAKE_CURRENT_LIST_DIR}/SysUtils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExtCtrls.h
    ${CMAKE_CURRENT_LIST_DIR}/Timer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PropertyValue.h
    ${CMAKE_CURRENT_LIST_DIR}/PropertyValue.cpp
)
