# Configures the probe project once per case and fails unless the recipe accepts the declared
# arrows and refuses, by name, a logic library it has no arrow for or an undeclared library.
# Run: cmake -DLAYERS_FILE=<repo>/cmake/Layers.cmake -DWORK_DIR=<dir> -P CheckArrows.cmake
cmake_minimum_required(VERSION 3.25)
# name | links (comma-separated) | expected: ok, or a text the refusal must contain
set(cases
    "practice|quiz,storage,platform|ok"
    "notices|updater|ok"
    "exam|practice|exam' links practice, which its arrows"
    "quiz|records|quiz' links records, which its arrows"
    "storage|platform|storage' links platform, which its arrows"
    "flashcards|storage|'flashcards' has no arrows")
set(failures "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 links)
    list(GET fields 2 expected)
    string(REPLACE "," ";" links "${links}")
    set(build ${WORK_DIR}/${name})
    file(REMOVE_RECURSE ${build})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/arrow_probe -B ${build}
            -DLAYERS_FILE=${LAYERS_FILE} -DPROBE_NAME=${name} "-DPROBE_LINKS=${links}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
    if(expected STREQUAL "ok")
        if(NOT result EQUAL 0)
            list(APPEND failures "${name} -> ${links}: refused, expected accepted: ${output}")
        endif()
    elseif(result EQUAL 0)
        list(APPEND failures "${name} -> ${links}: accepted, expected refused")
    else()
        string(FIND "${output}" "${expected}" at)
        if(at EQUAL -1)
            list(APPEND failures "${name} -> ${links}: refused without naming it: ${output}")
        endif()
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "The logic arrows are not kept:\n${text}")
endif()
message(STATUS "The recipe keeps the declared arrows between logic libraries")
