# One recipe per layer. Every folder of src/ is a room (storage, platform, practice, exam, ...)
# with a logic library named after it and, where it has windows, a widget library
# <room>_ui in its ui/ folder. Headers are included by their path from src/
# ("practice/QuestionSet.h"), so a reader sees which room and layer each comes from.
#
# What each layer may link is checked here, when the build is configured:
# - a logic library links Qt Core, system libraries and the logic libraries its arrows below
#   name (Qt Network only through the network module platform opens), never Qt Widgets (nor
#   anything that brings it) or a widget library;
# - a widget library links its own room's logic and the shared widget libraries (platform_ui,
#   the question kit's quiz_ui) and reaches the main window through shell_host; never another
#   room's widget library or the shell's (shell_ui).

set(ZR_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)

# The arrows between logic libraries: ZR_LOGIC_ARROWS_<library> names the logic libraries it
# may link and include. A room that needs another room's logic gets the arrow here, in one
# reviewed place, or the logic moves into the question kit; a new logic library starts with
# its line here. tests/layering reads the same lists for the include lines.
set(ZR_LOGIC_LIBRARIES storage platform shell quiz practice exam records content notices updater)
set(ZR_LOGIC_ARROWS_storage "")
set(ZR_LOGIC_ARROWS_platform "")
set(ZR_LOGIC_ARROWS_shell storage platform)
set(ZR_LOGIC_ARROWS_quiz storage platform)
set(ZR_LOGIC_ARROWS_practice quiz storage platform)
set(ZR_LOGIC_ARROWS_exam quiz storage platform)
# The weak-spot view reads the chapter totals the question kit keeps.
set(ZR_LOGIC_ARROWS_records quiz storage platform)
set(ZR_LOGIC_ARROWS_content storage platform)
# The update check compares lists by the updater's rules.
set(ZR_LOGIC_ARROWS_notices updater storage platform)
set(ZR_LOGIC_ARROWS_updater storage platform)
# Widget libraries every room may build on.
set(ZR_SHARED_WIDGET_LIBRARIES platform_ui quiz_ui)
# Qt modules that need a display.
set(ZR_DISPLAY_MODULES Qt6::Gui Qt6::Widgets Qt6::Charts Qt6::Multimedia Qt6::MultimediaWidgets
    Qt6::Quick Qt6::WebEngineQuick Qt6::WebEngineWidgets)

# Sets `out` to the first display module `target` brings, directly or through the targets it
# links that are already defined; empty when none.
function(zr_display_module_of target out)
    set(found "")
    if(target IN_LIST ZR_DISPLAY_MODULES OR target MATCHES "_ui$" OR target STREQUAL shell_host)
        set(found ${target})
    elseif(TARGET ${target} AND NOT target MATCHES "^Qt6::")
        get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links)
            zr_display_module_of(${link} inner)
            if(inner)
                set(found "${inner} (through ${target})")
                break()
            endif()
        endforeach()
    endif()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# zr_logic_library(<name> SOURCES <files...> [LINKS <public...>] [PRIVATE_LINKS <private...>])
function(zr_logic_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
    if(NOT name IN_LIST ZR_LOGIC_LIBRARIES)
        message(FATAL_ERROR "Logic library '${name}' has no arrows: add it to ZR_LOGIC_LIBRARIES"
            " and set ZR_LOGIC_ARROWS_${name} in cmake/Layers.cmake.")
    endif()
    foreach(link IN LISTS ARG_LINKS ARG_PRIVATE_LINKS)
        zr_display_module_of(${link} display)
        if(display)
            message(FATAL_ERROR "Logic library '${name}' links ${display}, which needs a display."
                " Logic runs without one: put windows and widgets in ${name}_ui.")
        endif()
        if(link IN_LIST ZR_LOGIC_LIBRARIES AND NOT link IN_LIST ZR_LOGIC_ARROWS_${name})
            message(FATAL_ERROR "Logic library '${name}' links ${link}, which its arrows in"
                " cmake/Layers.cmake do not name (${name} may link: ${ZR_LOGIC_ARROWS_${name}}).")
        endif()
    endforeach()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${ZR_SOURCE_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS} zr_logic_options)
endfunction()

# zr_widget_library(<room>_ui SOURCES <files...> [LINKS <public...>] [PRIVATE_LINKS <...>])
function(zr_widget_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
    if(NOT name MATCHES "^(.+)_ui$")
        message(FATAL_ERROR "Widget library '${name}' must be named <room>_ui.")
    endif()
    set(room ${CMAKE_MATCH_1})
    foreach(link IN LISTS ARG_LINKS ARG_PRIVATE_LINKS)
        if(link MATCHES "_ui$" AND NOT link STREQUAL name AND NOT link IN_LIST ZR_SHARED_WIDGET_LIBRARIES)
            message(FATAL_ERROR "Widget library '${name}' links ${link}, the widgets of another room."
                " Rooms share widgets through platform_ui and quiz_ui and reach the main"
                " window through shell_host.")
        endif()
    endforeach()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${ZR_SOURCE_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS} zr_options)
endfunction()

# zr_add_test(<name> [UNDER_XVFB] SOURCES <files...> [LIBS <targets...>]): a Qt Test program
# run by CTest offscreen, against the built program folder. UNDER_XVFB runs it on a display of
# its own instead (xvfb-run), where windows draw with OpenGL as on a desktop.
function(zr_add_test name)
    cmake_parse_arguments(T "UNDER_XVFB" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE test_support ${T_LIBS} zr_options Qt6::Test)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(T_UNDER_XVFB)
        find_program(ZR_XVFB_RUN xvfb-run REQUIRED)
        add_test(NAME ${name} COMMAND ${ZR_XVFB_RUN} -a $<TARGET_FILE:${name}>)
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZR_APP_DIR=${ZR_APP_DIR}" TIMEOUT 300)
    else()
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZR_APP_DIR=${ZR_APP_DIR}" TIMEOUT 300)
    endif()
endfunction()
