# Installation and the Debian package: the three programs, the help pages, the icons drawn by the
# programs themselves, desktop entries, the AppStream metainfo, the file type of dictionaries and the
# built-in English-Czech dictionary in the database folder the control panel searches
# (<prefix>/share/tarvelo/Data).
set(CMAKE_INSTALL_DOCDIR share/doc/tarvelo)
include(GNUInstallDirs)

install(TARGETS tarv7 tarvctl7 tarvelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(EXISTS ${CMAKE_SOURCE_DIR}/data/help)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvelo/help)
endif()

set(TARVELO_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${TARVELO_ICON_DIR}/hicolor/48x48/apps/tarvctl7.png
                   COMMAND tarvelo-icons ${TARVELO_ICON_DIR}
                   DEPENDS tarvelo-icons
                   COMMENT "Drawing the program icons")
add_custom_target(tarvelo-icon-files ALL DEPENDS ${TARVELO_ICON_DIR}/hicolor/48x48/apps/tarvctl7.png)
install(DIRECTORY ${TARVELO_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/tarvctl7.desktop ${CMAKE_SOURCE_DIR}/data/desktop/tarv7.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/cz.quendelsoft.Tarvelo7.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/tarvelo-dictionary.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The copyright and the changelog, as Debian wants them in every package.
set(TARVELO_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${TARVELO_CHANGELOG}
                   COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/data/desktop/changelog > ${TARVELO_CHANGELOG}
                   DEPENDS ${CMAKE_SOURCE_DIR}/data/desktop/changelog)
add_custom_target(tarvelo-changelog ALL DEPENDS ${TARVELO_CHANGELOG})
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/copyright ${TARVELO_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The built-in dictionary is built from the FreeDict data on first installation (it takes a while) and
# kept in the build folder for the next one.
set(TARVELO_BUILTIN ${CMAKE_BINARY_DIR}/en-cs.di7)
install(CODE "
  if(NOT EXISTS \"${TARVELO_BUILTIN}\")
    message(STATUS \"Building the built-in dictionary ${TARVELO_BUILTIN}\")
    execute_process(COMMAND \"$<TARGET_FILE:tarvelo>\" build --out \"${TARVELO_BUILTIN}\" RESULT_VARIABLE built)
    if(NOT built EQUAL 0)
      message(FATAL_ERROR \"The built-in dictionary could not be built\")
    endif()
  endif()")
install(FILES ${TARVELO_BUILTIN} DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvelo/Data)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelo)
set(CPACK_PACKAGE_VENDOR "Quendel Soft")
set(CPACK_PACKAGE_CONTACT "Quendel Soft <tarvelo@quendelsoft.cz>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bilingual Czech translation dictionary")
set(CPACK_PACKAGE_DESCRIPTION "Tarvelo 7 translates between Czech and English, German, French,
Russian, Spanish or Polish: search as you type, clipboard lookup,
pronunciation and a user dictionary. The package holds the dictionary
window tarv7, the control panel tarvctl7, the command line tool tarvelo
and the built-in English-Czech dictionary made from FreeDict.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds the X11 and Wayland platform plugins at run time, the programs load espeak-ng when they
# first speak and libmdb when a rebuild first reads a Jet file, so the libraries do not name them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libespeak-ng1, libmdb3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tarvelo.quendelsoft.cz")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The desktop entries and the metainfo are checked by the freedesktop validators.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(TARVELO_TESTS AND DESKTOP_FILE_VALIDATE)
  add_test(NAME install_desktop_entries_valid
           COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/data/desktop/tarvctl7.desktop
                   ${CMAKE_SOURCE_DIR}/data/desktop/tarv7.desktop)
endif()
if(TARVELO_TESTS AND APPSTREAMCLI)
  add_test(NAME install_metainfo_valid
           COMMAND ${APPSTREAMCLI} validate --no-net --pedantic
                   ${CMAKE_SOURCE_DIR}/data/desktop/cz.quendelsoft.Tarvelo7.metainfo.xml)
endif()
