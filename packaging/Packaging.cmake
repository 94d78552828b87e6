# `make package`: one Debian package of both programs, installed under /usr. Its dependencies
# are found by dpkg-shlibdeps, plus what it cannot see: the fonts the printouts name and Qt's
# SVG plugins that draw the icons. The MIME and launcher caches are left to dpkg's triggers.
set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/korvath")
set(changelog_gz "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz")
add_custom_command(
  OUTPUT "${changelog_gz}"
  COMMAND gzip -9n -c "${CMAKE_CURRENT_LIST_DIR}/changelog" > "${changelog_gz}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/changelog"
  COMMENT "Compressing the Debian changelog")
add_custom_target(korvath_changelog ALL DEPENDS "${changelog_gz}")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/copyright" "${changelog_gz}" DESTINATION "${doc_dir}"
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvath)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "The Korvath tools developers <developers@korvath.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "army list builder and terrain generator for the Korvath wargame")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ordovan reads a race catalogue, builds an army in five force groups of units\n"
    "and squads, prices every squad as it is chosen, checks the army against its\n"
    "points limit and the catalogue, and prints roster cards or a summary.\n"
    "vaskel fills the 15 sectors of a table with random terrain and prints the\n"
    "layout.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
# Not "games": Debian keeps that section for programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-comic-neue, fonts-symbola, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
