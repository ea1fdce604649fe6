# quillon_delivered_object(TARGET FILE DIRECTORY SOURCES...): a delivered object of the
# Paradox stand-in: a shared object under the DOS file name Paradox opens (VANDREL.LDL),
# in DIRECTORY, built against the delivered-object API alone. It links nothing else, and
# --no-undefined keeps it so: a symbol of any platform library would fail the link.
function(quillon_delivered_object target file directory)
    add_library(${target} MODULE ${ARGN})
    target_link_libraries(${target} PRIVATE quillon::paradox_api)
    string(REGEX REPLACE "\\.[^.]*$" "" stem "${file}")
    string(REGEX MATCH "\\.[^.]*$" extension "${file}")
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        OUTPUT_NAME "${stem}"
        SUFFIX "${extension}"
        LIBRARY_OUTPUT_DIRECTORY "${directory}"
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
endfunction()
