# Included at the end of the top-level CMakeLists.txt of a sanitizer build:
# every executable gets the sanitizers' default settings and the leak
# suppressions of lsan.supp built in (defaults.cpp.in), and reads the
# AddressSanitizer suppressions of asan.supp from the source tree.
file(READ ${CMAKE_CURRENT_LIST_DIR}/lsan.supp KESTRUN_LSAN_SUPPRESSIONS)
set(KESTRUN_ASAN_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/asan.supp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/defaults.cpp.in ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp @ONLY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)

function(kestrun_add_sanitizer_defaults dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    kestrun_add_sanitizer_defaults(${subdir})
  endforeach()
endfunction()
kestrun_add_sanitizer_defaults(${PROJECT_SOURCE_DIR})
