# Reads the include lines of every source under src/ and fails, naming file and line, when a
# room's file includes the widgets of another room or of the shell, or when a logic file
# includes widgets at all. Widget headers live in a ui/ folder; every room may use the shared
# widget libraries (platform/ui, quiz/ui) and the shell's host interface (shell/host).
# Run: cmake -DSOURCE_ROOT=<repo>/src -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_ROOT)
    message(FATAL_ERROR "SOURCE_ROOT is not set")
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
    if(source MATCHES "/ui/")
        set(widgets TRUE)
    else()
        set(widgets FALSE)
    endif()
    file(STRINGS ${SOURCE_ROOT}/${source} lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"(([^/\"]+)/[^\"]*)\"")
            continue()
        endif()
        set(header ${CMAKE_MATCH_1})
        set(owner ${CMAKE_MATCH_2})
        if(header MATCHES "^shell/host/")
            # The host's own headers build on each other.
            if(NOT widgets AND NOT source MATCHES "^shell/host/")
                list(APPEND violations
                    "src/${source}:${number}: logic includes ${header}, which brings widgets")
            endif()
        elseif(NOT header MATCHES "/ui/")
            # Any room's logic may be used.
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
