# Runs CheckIncludes.cmake on the fixture folder and checks that it names each colour literal
# of the fixture's widget file by its line, and nothing of the theme's file, of logic, or of
# the lines that only look like colours.
# Run: cmake -DCHECKER=<CheckIncludes.cmake> -DFIXTURE=<fixture folder> -P CheckColourRule.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${FIXTURE} -DQT_CORE_HEADERS=${QT_CORE_HEADERS}
        -P ${CHECKER}
    RESULT_VARIABLE result ERROR_VARIABLE said OUTPUT_VARIABLE told)
if(result EQUAL 0)
    message(FATAL_ERROR "the check passed a widget file full of colours:\n${told}")
endif()
foreach(line 2 3 4 5 6 7 8 9 10 11)
    if(NOT said MATCHES "src/shop/ui/Basket.cpp:${line}: colour literal")
        message(FATAL_ERROR "line ${line} of the widget file was not named:\n${said}")
    endif()
endforeach()
foreach(line 1 12 13 14 15 16)
    if(said MATCHES "src/shop/ui/Basket.cpp:${line}:")
        message(FATAL_ERROR "line ${line} of the widget file holds no colour:\n${said}")
    endif()
endforeach()
if(said MATCHES "Theme.cpp|shop/Basket.cpp")
    message(FATAL_ERROR "the theme or logic was named:\n${said}")
endif()
