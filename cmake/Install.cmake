# `cmake --install` lays out the program for a system or a prefix of its own:
#
#   <prefix>/lib/zarudava/   the program folder, as the program expects it: zarudava and
#                            zarudava-update, the browser, media, chart and network modules
#                            lib/zr_webview.so, lib/zr_media.so, lib/zr_charts.so and
#                            lib/zr_net.so, the
#                            settings template main.ini, skin/, mafy.a, data/ (sample bank
#                            sys.htm, pages, media) and an empty update/
#   <prefix>/bin/zarudava    a link into the program folder; the program finds its folder
#                            from its own resolved path, so the link may be copied anywhere
#   <prefix>/share/...       the menu entry, the icons and the AppStream metainfo
#
# The program folder holds executables beside their data, so it lives under lib/ rather than
# share/. Only files named here are installed; the build's own program folder (with the
# developer's main.ini and bank) is never copied as a whole.

set(ZR_INSTALL_FOLDER lib/zarudava)
set(ZR_APP_ID org.zarudava.Zarudava)
set(desktop_sources ${PROJECT_SOURCE_DIR}/assets/desktop)

install(TARGETS zarudava zarudava-update RUNTIME DESTINATION ${ZR_INSTALL_FOLDER})
install(TARGETS zr_webview zr_media zr_charts zr_net LIBRARY DESTINATION ${ZR_INSTALL_FOLDER}/lib)
install(FILES ${PROJECT_SOURCE_DIR}/assets/main.ini ${ZR_APP_DIR}/mafy.a
    DESTINATION ${ZR_INSTALL_FOLDER})
install(DIRECTORY ${ZR_APP_DIR}/skin DESTINATION ${ZR_INSTALL_FOLDER}
    FILES_MATCHING PATTERN "*.bmp")
install(FILES ${ZR_APP_DIR}/data/sys.htm DESTINATION ${ZR_INSTALL_FOLDER}/data)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/data/ DESTINATION ${ZR_INSTALL_FOLDER}/data)
install(DIRECTORY DESTINATION ${ZR_INSTALL_FOLDER}/update)

# A relative link, so the tree works wherever it is unpacked.
set(launcher ${CMAKE_BINARY_DIR}/launcher/zarudava)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launcher)
file(CREATE_LINK ../${ZR_INSTALL_FOLDER}/zarudava ${launcher} SYMBOLIC)
install(FILES ${launcher} DESTINATION bin)

install(FILES ${desktop_sources}/${ZR_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${desktop_sources}/${ZR_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${desktop_sources}/${ZR_APP_ID}.svg
    DESTINATION share/icons/hicolor/scalable/apps)

# The bitmap sizes of the icon are drawn from the SVG at build time, for menus and docks that
# do not read SVG.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_outputs)
foreach(size 16 24 32 48 64 128 256)
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${ZR_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${desktop_sources}/${ZR_APP_ID}.svg
        DEPENDS ${desktop_sources}/${ZR_APP_ID}.svg
        VERBATIM)
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
    list(APPEND icon_outputs ${icon})
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icon_outputs})
