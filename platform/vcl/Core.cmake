# Components, controls, forms, application, dialogs, SysUtils, the timer.
target_sources(quillon_vcl PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Enums.h
    ${CMAKE_CURRENT_LIST_DIR}/PropertyValue.h
    ${CMAKE_CURRENT_LIST_DIR}/PropertyValue.cpp
)
