# What makes Cuewright a desktop program once installed: the desktop entry,
# the icon in the hicolor theme, the AppStream metainfo, and the icon built
# into the program for when no theme has it. All are named by one id.
set(CUEWRIGHT_APP_ID org.cuewright.Cuewright)
set(CUEWRIGHT_DESKTOP_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/app/desktop)

# The files a file manager offers the program for: MicroDVD subtitles, and
# the video types of the open dialog's video filter (src/dialogs/modDialog.cpp),
# since timing captions often starts from the video. Not text/plain: every
# text file inherits from it, and those belong to text editors; the program
# still opens any text file from its dialog and its command line. The video
# filter also names .wma and .omg, which are sound only: the program takes no
# file without a picture, so it does not offer itself for them.
set(CUEWRIGHT_MIME_TYPES
    text/x-microdvd application/x-subrip text/vtt text/x-ssa
    video/x-msvideo video/mpeg application/vnd.ms-asf video/x-ms-wmv video/quicktime video/ogg
    video/mp4 video/x-matroska video/webm video/mp2t video/x-flv video/3gpp)
list(JOIN CUEWRIGHT_MIME_TYPES ";" CUEWRIGHT_MIME_TYPES)
string(APPEND CUEWRIGHT_MIME_TYPES ";")
set(CUEWRIGHT_DESKTOP_FILE ${CMAKE_CURRENT_BINARY_DIR}/${CUEWRIGHT_APP_ID}.desktop)
set(CUEWRIGHT_METAINFO_FILE ${CMAKE_CURRENT_BINARY_DIR}/${CUEWRIGHT_APP_ID}.metainfo.xml)
configure_file(${CUEWRIGHT_DESKTOP_DIR}/cuewright.desktop.in ${CUEWRIGHT_DESKTOP_FILE} @ONLY)
configure_file(${CUEWRIGHT_DESKTOP_DIR}/cuewright.metainfo.xml.in ${CUEWRIGHT_METAINFO_FILE} @ONLY)
target_compile_definitions(cuewright_core PUBLIC CUEWRIGHT_APP_ID="${CUEWRIGHT_APP_ID}")

# The icon is drawn once, as SVG; its PNG sizes are rendered from it here.
find_program(CUEWRIGHT_RSVG_CONVERT rsvg-convert REQUIRED)
set(CUEWRIGHT_ICON_SVG ${CUEWRIGHT_DESKTOP_DIR}/cuewright.svg)
set(CUEWRIGHT_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_pngs)
foreach(size IN LISTS CUEWRIGHT_ICON_SIZES)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${CUEWRIGHT_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${CUEWRIGHT_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${CUEWRIGHT_ICON_SVG}
        DEPENDS ${CUEWRIGHT_ICON_SVG}
        COMMENT "Rendering the ${size}x${size} icon"
        VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The same PNGs inside the program, for a desktop without the installed theme icon.
qt_add_resources(cuewright_gui program_icon PREFIX /icon BASE ${CMAKE_CURRENT_BINARY_DIR}/icons FILES ${icon_pngs})

install(FILES ${CUEWRIGHT_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
    RENAME ${CUEWRIGHT_APP_ID}.svg)
install(FILES ${CUEWRIGHT_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CUEWRIGHT_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
