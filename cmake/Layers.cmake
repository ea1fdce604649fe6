# The layers, kept by the build: a target sees the headers of its own folder and those of
# the targets it links, never the whole tree, so a source that includes a layer its target
# does not link fails to compile. Includes keep their root-relative spelling
# (#include "platform/win/DosPath.h"): each folder's headers are linked into a tree of its
# own in the build (include/platform_win/platform/win/DosPath.h), and a target puts its
# folder's tree on its include path, PUBLIC for a library, so whoever links it sees them.
#
# A target's folder is the one of the CMakeLists.txt that made it, unless
# quillon_header_folder names another; a folder's tree holds the headers beneath it except
# those of a deeper folder of another target. Tests and benchmarks share one tree of every
# header under tests/, so their support is theirs to share; the platform and the system
# they see only through what they link.
#
# quillon_apply_layers() runs once, after every target is made.

set(QUILLON_HEADER_TREES ${CMAKE_BINARY_DIR}/include)

function(quillon_all_targets directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        quillon_all_targets(${subdirectory} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The folder (relative to the project) whose headers `target` exports.
function(quillon_target_folder target out)
    get_target_property(folder ${target} QUILLON_HEADER_FOLDER)
    if(NOT folder)
        get_target_property(home ${target} SOURCE_DIR)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${home})
    endif()
    if(folder STREQUAL "")
        message(FATAL_ERROR "${target}: a target made at the project's root would see every "
                            "header; make it in the folder of its sources")
    elseif(folder MATCHES "^(tests|bench)(/|$)")
        set(folder tests)
    endif()
    set(${out} ${folder} PARENT_SCOPE)
endfunction()

# For a target whose headers lie in a folder below its CMakeLists.txt's (win_qt's in
# platform/win/qt): that folder becomes its own.
function(quillon_header_folder target folder)
    set_property(TARGET ${target} PROPERTY QUILLON_HEADER_FOLDER ${folder})
endfunction()

# Links the headers of `folder` (less those under `claimed` deeper folders) into its tree.
function(quillon_header_tree folder claimed out)
    string(REPLACE "/" "_" key "${folder}")
    set(tree ${QUILLON_HEADER_TREES}/${key})
    file(REMOVE_RECURSE ${tree})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
         ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
        set(owned TRUE)
        foreach(other IN LISTS claimed)
            if(NOT other STREQUAL folder AND header MATCHES "^${other}/"
               AND other MATCHES "^${folder}/")
                set(owned FALSE)
            endif()
        endforeach()
        if(owned)
            cmake_path(GET header PARENT_PATH parent)
            file(MAKE_DIRECTORY ${tree}/${parent})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${tree}/${header} SYMBOLIC)
        endif()
    endforeach()
    file(MAKE_DIRECTORY ${tree})
    set(${out} ${tree} PARENT_SCOPE)
endfunction()

# Drops the whole tree from an include path: a target sees what it links, nothing more.
function(quillon_drop_project_root target property)
    get_target_property(directories ${target} ${property})
    if(directories)
        list(REMOVE_ITEM directories ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/)
        set_property(TARGET ${target} PROPERTY ${property} ${directories})
    endif()
endfunction()

function(quillon_apply_layers)
    quillon_all_targets(${PROJECT_SOURCE_DIR} all)
    set(targets "")
    set(folders "")
    foreach(target IN LISTS all)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "LIBRARY$|EXECUTABLE")
            quillon_target_folder(${target} folder)
            list(APPEND targets ${target})
            list(APPEND folders ${folder})
            set(folder_of_${target} ${folder})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    foreach(folder IN LISTS folders)
        quillon_header_tree(${folder} "${folders}" tree)
        set(tree_of_${folder} ${tree})
    endforeach()
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        set(tree ${tree_of_${folder_of_${target}}})
        if(type STREQUAL "INTERFACE_LIBRARY")
            quillon_drop_project_root(${target} INTERFACE_INCLUDE_DIRECTORIES)
            target_include_directories(${target} INTERFACE ${tree})
        elseif(type STREQUAL "EXECUTABLE" OR type STREQUAL "MODULE_LIBRARY")
            quillon_drop_project_root(${target} INCLUDE_DIRECTORIES)
            target_include_directories(${target} PRIVATE ${tree})
        else()
            quillon_drop_project_root(${target} INCLUDE_DIRECTORIES)
            quillon_drop_project_root(${target} INTERFACE_INCLUDE_DIRECTORIES)
            target_include_directories(${target} PUBLIC ${tree})
        endif()
    endforeach()
endfunction()
