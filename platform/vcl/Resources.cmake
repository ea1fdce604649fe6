# vcl_add_bitmap_resources(<target> <file.bmp>...)
#
# Compiles bitmap files into <target> with Qt's resource system, each named by its file's
# base name in upper case ("DESIGN_LOGO.bmp" -> "DESIGN_LOGO"), which is the name
# TBitmap::LoadFromResourceName takes. The prefix must match kBitmapResourcePrefix in
# BitmapResources.cpp. For a static library Qt puts the compiled resources into an object
# library linked along with it, so they reach every program that links the library even
# though nothing refers to them by symbol.
function(vcl_add_bitmap_resources target)
  if(NOT ARGN)
    message(FATAL_ERROR "vcl_add_bitmap_resources(${target}): no bitmap files given")
  endif()
  set(names)
  foreach(file IN LISTS ARGN)
    get_filename_component(base "${file}" NAME_WLE)
    string(TOUPPER "${base}" name)
    if(name IN_LIST names)
      message(FATAL_ERROR
              "vcl_add_bitmap_resources(${target}): two bitmaps are named ${name}")
    endif()
    list(APPEND names "${name}")
    set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${name}")
  endforeach()

  # One resource set per call, so a target may call this more than once.
  get_property(sets TARGET ${target} PROPERTY VCL_BITMAP_RESOURCE_SETS)
  if(NOT sets)
    set(sets 0)
  endif()
  math(EXPR sets "${sets} + 1")
  set_property(TARGET ${target} PROPERTY VCL_BITMAP_RESOURCE_SETS ${sets})

  qt_add_resources(${target} "${target}_bitmaps_${sets}"
                   PREFIX "/vcl/bitmaps"
                   FILES ${ARGN})
endfunction()
