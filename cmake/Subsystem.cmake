# A subsystem is two libraries: <name>_rules, its rules (SQL and logic over a connection, no
# widgets), and <name>, its panels and dialogs on top of those rules. A test of rules links the
# rules alone, so that a change to a panel relinks only the tests that drive panels.
#
#   skilltest_subsystem(<name> PANELS <file>... RULES_LINK <library>... PANELS_LINK <library>...)
#
# PANELS names the panel and dialog sources, relative to the subsystem's folder; every other
# source under the folder is a rule, so a new file is a rule unless it is listed here. A rule
# source that includes a Qt Widgets header, the widget kit or a panel's header stops the
# configuration: it is a panel, or the part of it that touches widgets belongs in one.

# Headers of ours that only panels include.
set(SKILLTEST_PANEL_ONLY_HEADERS platform/ui/Widgets.h platform/ui/Keyboard.h platform/ui/InputBlock.h)

function(skilltest_subsystem name)
  cmake_parse_arguments(ARG "" "" "PANELS;RULES_LINK;PANELS_LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})

  set(panels)
  set(panel_headers)
  foreach(file IN LISTS ARG_PANELS)
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${folder}: the panel source ${file} does not exist")
    endif()
    list(APPEND panels ${path})
    if(file MATCHES "\\.h$")
      list(APPEND panel_headers ${folder}/${file})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY SKILLTEST_PANEL_HEADERS ${panel_headers})
  set(rules ${sources})
  list(REMOVE_ITEM rules ${panels})

  get_property(all_panel_headers GLOBAL PROPERTY SKILLTEST_PANEL_HEADERS)
  set(forbidden ${SKILLTEST_PANEL_ONLY_HEADERS} ${all_panel_headers})
  foreach(rule IN LISTS rules)
    file(STRINGS ${rule} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
      if(header IN_LIST forbidden OR EXISTS ${SKILLTEST_QT_WIDGETS_INCLUDE_DIR}/${header})
        file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${rule})
        message(FATAL_ERROR "${shown} is a rule of ${name} but includes ${header}, which only panels "
                            "include: list it under PANELS in ${folder}/CMakeLists.txt, or move its widget "
                            "part into a panel")
      endif()
    endforeach()
  endforeach()

  add_library(${name}_rules STATIC ${rules})
  target_link_libraries(${name}_rules PUBLIC ${ARG_RULES_LINK})
  add_library(${name} STATIC ${panels})
  target_link_libraries(${name} PUBLIC ${name}_rules ${ARG_PANELS_LINK})
endfunction()
