# `cmake --install` puts the game where a Linux desktop looks for it: the
# program, its content, the menu entry, the icons, the AppStream metadata and
# the manual page, in the standard folders below the prefix.
include(GNUInstallDirs)

set(NOMVALE_APP_ID com.quillbyte.nomvale)
set(NOMVALE_INSTALL_CONTENT ${CMAKE_INSTALL_DATADIR}/nomvale/content)
set(NOMVALE_ICON_SIZES 16 32 48 64 128 256 512)

# The installed game finds its content from where its binary is (so that a
# moved or DESTDIR-staged prefix works), else in the configured data folder.
file(RELATIVE_PATH NOMVALE_CONTENT_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${NOMVALE_INSTALL_CONTENT})
target_compile_definitions(nomvale PRIVATE
  NOMVALE_CONTENT_FROM_BINDIR="${NOMVALE_CONTENT_FROM_BINDIR}"
  NOMVALE_INSTALLED_CONTENT="${CMAKE_INSTALL_PREFIX}/${NOMVALE_INSTALL_CONTENT}")

set(NOMVALE_DIST ${CMAKE_SOURCE_DIR}/dist)
set(NOMVALE_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
configure_file(${NOMVALE_DIST}/nomvale.desktop.in ${NOMVALE_DIST_OUT}/${NOMVALE_APP_ID}.desktop @ONLY)
configure_file(${NOMVALE_DIST}/nomvale.metainfo.xml.in ${NOMVALE_DIST_OUT}/${NOMVALE_APP_ID}.metainfo.xml @ONLY)
configure_file(${NOMVALE_DIST}/nomvale.6.in ${NOMVALE_DIST_OUT}/nomvale.6 @ONLY)

install(TARGETS nomvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${NOMVALE_CONTENT_DIR}/ DESTINATION ${NOMVALE_INSTALL_CONTENT} PATTERN .stamp EXCLUDE)
install(FILES ${NOMVALE_DIST_OUT}/${NOMVALE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${NOMVALE_DIST_OUT}/${NOMVALE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${NOMVALE_DIST_OUT}/nomvale.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size ${NOMVALE_ICON_SIZES})
  install(FILES ${NOMVALE_CONTENT_DIR}/icon/nomvale-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${NOMVALE_APP_ID}.png)
endforeach()
