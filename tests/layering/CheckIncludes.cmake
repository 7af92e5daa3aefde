# Reads the include lines of every source under src/ and fails, naming file and line, when a
# room's file includes the widgets of another room or of the shell, or when a logic file
# includes widgets at all. Widget headers live in a ui/ folder; every room may use the shared
# widget libraries (platform/ui, quiz/ui) and the shell's host interface (shell/host).
# A logic file includes only its own room's logic and the logic its room's arrows in
# cmake/Layers.cmake name, the same list that decides what its library may link.
# It also fails on a colour written into a widget file (a file under a ui/ folder) other than
# the theme's own: "#rgb", "#rrggbb", "rgb(" and its kin, a colour made from numbers, one of
# Qt's named colours, or a named colour in a style sheet. Widgets take colours from the
# theme's roles, which follow a switch between the light and the dark set.
# Run: cmake -DSOURCE_ROOT=<repo>/src -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_ROOT)
    message(FATAL_ERROR "SOURCE_ROOT is not set")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Layers.cmake)
# Logic builds against Qt Core alone; Qt's folder of Qt Core headers tells a Qt Core header
# from a Gui or Widgets one, which would otherwise compile in a logic library unnoticed since
# every Qt module's headers sit under one include root.
if(NOT QT_CORE_HEADERS OR NOT EXISTS ${QT_CORE_HEADERS}/QObject)
    message(FATAL_ERROR "QT_CORE_HEADERS is not Qt Core's header folder: '${QT_CORE_HEADERS}'")
endif()
set(shared_widgets platform quiz)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/*.cpp ${SOURCE_ROOT}/*.h)
set(hex "[0-9a-fA-F]")
# Each pattern holds the literal in its first group.
set(colour_literals
    # #rgb, #rrggbb and #aarrggbb, not followed by more of a name ("#define", "#addButton")
    "(#${hex}${hex}${hex}(${hex}${hex}${hex}(${hex}${hex})?)?)([^0-9a-zA-Z_]|$)"
    "((rgba?|hsla?|hsva?)[ \t]*\\()"
    "((QColor([ \t]+[A-Za-z_][A-Za-z0-9_]*)?|QColor::from[A-Za-z]+|qRgba?)[ \t]*[({][ \t]*[0-9])"
    "(Qt::(black|white|(dark|light)?[Gg]ray|(dark)?(red|Red|green|Green|blue|Blue|cyan|Cyan|magenta|Magenta|yellow|Yellow)|color[01]))([^a-zA-Z]|$)"
    # a named colour of a style sheet, as "color: white;"
    "[^:]:[ \t]*(black|white|red|green|blue|gray|grey|yellow|orange|cyan|magenta|navy|silver|maroon|purple|lime|teal|olive|fuchsia|aqua)[ \t]*[;}\"]")
set(theme_files platform/ui/Theme.cpp platform/ui/Theme.h)
# The signs that would break a file's text into the wrong lines, hidden while it is split.
set(sign_bs "\\")
set(sign_ob "[")
set(sign_cb "]")
set(sign_sc ";")
set(violations "")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" room ${source})
    # The programs' entry points put every room's windows together.
    if(room STREQUAL "app" OR source MATCHES "^[^/]+/app/")
        continue()
    endif()
    # The program's modules (browser, media, charts, network) are Qt-only libraries no
    # program links, and the shell's host is the seam windows reach the frame through; both
    # may use any Qt module.
    if(source MATCHES "/ui/" OR source MATCHES "^platform/(web|media|charts|net)/"
        OR source MATCHES "^shell/host/")
        set(widgets TRUE)
    else()
        set(widgets FALSE)
    endif()
    # Split by hand: file(STRINGS) joins the lines after an unmatched "[" into one, and a list
    # splits at ";"; both would put the findings on the wrong lines.
    file(READ ${SOURCE_ROOT}/${source} content)
    foreach(sign IN ITEMS bs ob cb sc)
        string(REPLACE "${sign_${sign}}" "@zr${sign}@" content "${content}")
    endforeach()
    string(REPLACE "\n" ";" lines "${content}")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        foreach(sign IN ITEMS bs ob cb sc)
            string(REPLACE "@zr${sign}@" "${sign_${sign}}" line "${line}")
        endforeach()
        if(widgets AND NOT source IN_LIST theme_files)
            foreach(literal IN LISTS colour_literals)
                if(line MATCHES "${literal}")
                    list(APPEND violations "src/${source}:${number}: colour literal"
                        " ${CMAKE_MATCH_1}, take a role of platform/ui/Theme.h")
                    break()
                endif()
            endforeach()
        endif()
        if(NOT widgets AND line MATCHES "^[ \t]*#[ \t]*include[ \t]+<((Q|Qt[A-Za-z]+/)[A-Za-z/]*)>")
            set(qt_include ${CMAKE_MATCH_1})
            string(REGEX REPLACE "^QtCore/" "" qt_header ${qt_include})
            if(NOT EXISTS ${QT_CORE_HEADERS}/${qt_header})
                list(APPEND violations
                    "src/${source}:${number}: logic includes <${qt_include}>, not a Qt Core header")
            endif()
            continue()
        endif()
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"(([^/\"]+)/[^\"]*)\"")
            continue()
        endif()
        set(header ${CMAKE_MATCH_1})
        set(owner ${CMAKE_MATCH_2})
        if(header MATCHES "^shell/host/")
            if(NOT widgets)
                list(APPEND violations
                    "src/${source}:${number}: logic includes ${header}, which brings widgets")
            endif()
        elseif(NOT header MATCHES "/ui/")
            if(NOT widgets AND NOT owner STREQUAL room AND owner IN_LIST ZR_LOGIC_LIBRARIES
                AND NOT owner IN_LIST ZR_LOGIC_ARROWS_${room})
                list(APPEND violations "src/${source}:${number}: the ${room} logic includes"
                    " ${header}; cmake/Layers.cmake gives ${room} no arrow to ${owner}")
            endif()
        elseif(NOT widgets)
            list(APPEND violations "src/${source}:${number}: logic includes the widgets ${header}")
        elseif(owner STREQUAL room OR owner IN_LIST shared_widgets)
            # Its own widgets, or the shared ones.
        elseif(owner STREQUAL "shell")
            list(APPEND violations "src/${source}:${number}: includes the shell's ${header},"
                " rooms reach the main window through shell/host")
        else()
            list(APPEND violations
                "src/${source}:${number}: includes ${header}, the widgets of the ${owner} room")
        endif()
    endforeach()
endforeach()
if(violations)
    list(JOIN violations "\n" text)
    message(FATAL_ERROR "Includes across the room walls, or colours beside the theme:\n${text}")
endif()
list(LENGTH sources count)
message(STATUS "Includes of ${count} files keep to their rooms")
