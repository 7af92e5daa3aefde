# Reads the include lines of every source under src/ and fails, naming file and line, when a
# room's file includes the widgets of another room or of the shell, or when a logic file
# includes widgets at all. Widget headers live in a ui/ folder; every room may use the shared
# widget libraries (platform/ui, quiz/ui) and the shell's host interface (shell/host).
# A logic file includes only its own room's logic and the logic its room's arrows in
# cmake/Layers.cmake name, the same list that decides what its library may link.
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
set(violations "")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" room ${source})
    # The programs' entry points put every room's windows together.
    if(room STREQUAL "app" OR source MATCHES "^[^/]+/app/")
        continue()
    endif()
    # The program's modules (browser, media, charts, network) are Qt-only libraries no
    # program links; they may use any Qt module.
    if(source MATCHES "/ui/" OR source MATCHES "^platform/(web|media|charts|net)/")
        set(widgets TRUE)
    else()
        set(widgets FALSE)
    endif()
    file(STRINGS ${SOURCE_ROOT}/${source} lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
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
    message(FATAL_ERROR "Includes across the room walls:\n${text}")
endif()
list(LENGTH sources count)
message(STATUS "Includes of ${count} files keep to their rooms")
