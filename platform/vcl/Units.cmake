# Graphics (fonts, canvas, bitmaps, pictures), IniFiles, DBTables.
target_sources(quillon_vcl PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Graphics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtGraphics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BmpFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BitmapResources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DosFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IniFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DBTables.cpp
)
