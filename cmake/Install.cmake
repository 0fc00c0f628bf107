# Installing the game: `cmake --install` to any prefix, and a Debian package through CPack.
#   games/velmora                        the game (Debian's games policy; VELMORA_INSTALL_GAMEDIR)
#   libexec/velmora/about.exe            the about program the title strip starts
#   share/velmora/                       the run folder's data (found from bin/ at run time), with a
#                                        link to about.exe where the game looks for it
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man6   the desktop's parts
#   share/doc/velmora/copyright, changelog.gz                                  the package's papers
include(GNUInstallDirs)
# The game finds its data in ../share/velmora from whichever folder of the prefix holds it.
set(VELMORA_INSTALL_GAMEDIR games CACHE STRING "Folder of the prefix the game is installed into (games or bin)")

# The game's web site (the framed clip's link) is its home page in the software-centre record.
string(REGEX REPLACE "/$" "" VELMORA_HOMEPAGE "${VELMORA_WEB_SITE}")

configure_file(${PROJECT_SOURCE_DIR}/packaging/velmora.desktop.in ${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.desktop @ONLY)
set(VELMORA_SCREENSHOT_URL ${VELMORA_HOMEPAGE}/screenshots)
configure_file(${PROJECT_SOURCE_DIR}/packaging/metainfo.xml.in ${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.metainfo.xml @ONLY)

install(TARGETS velmora RUNTIME DESTINATION ${VELMORA_INSTALL_GAMEDIR})
install(TARGETS about RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/velmora)
# The run folder as the build writes it, less the programs and whatever a developer's own games
# left in it.
install(DIRECTORY ${VELMORA_GAME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora
        PATTERN velmora EXCLUDE PATTERN about.exe EXCLUDE PATTERN velmora_gallery EXCLUDE
        PATTERN Records.zrr EXCLUDE PATTERN *.vpf EXCLUDE PATTERN *.ini EXCLUDE)
file(RELATIVE_PATH VELMORA_ABOUT_LINK ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/velmora
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/velmora/about.exe)
install(CODE "file(CREATE_LINK ${VELMORA_ABOUT_LINK}
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/velmora/about.exe\" SYMBOLIC)")

install(FILES ${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${VELMORA_DESKTOP_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${VELMORA_DESKTOP_DIR}/velmora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The package's copyright file and its changelog, compressed as Debian's policy wants (no name or
# time in the gzip header, so the bytes stay the same from build to build).
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${VELMORA_DESKTOP_DIR}/changelog @ONLY)
add_custom_command(
  OUTPUT ${VELMORA_DESKTOP_DIR}/changelog.gz
  COMMAND gzip -9nkf ${VELMORA_DESKTOP_DIR}/changelog
  DEPENDS ${VELMORA_DESKTOP_DIR}/changelog
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(velmora_changelog ALL DEPENDS ${VELMORA_DESKTOP_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${VELMORA_DESKTOP_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora Puzzle")
set(CPACK_PACKAGE_CONTACT "Velmora Puzzle <games@velmora.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen jigsaw-puzzle game")
# Debian wants the description's lines within 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velmora Puzzle cuts a picture into interlocking pieces and lets the player\n drag, join, box and solve them against the clock, with hints, a score, an\n honour roll, saved games, six languages, video clips, music, printing and\n wallpaper.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELMORA_HOMEPAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries' packages come from the linked libraries; the programs the layer starts are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client, libglib2.0-bin")
set(CPACK_STRIP_FILES ON)
include(CPack)
