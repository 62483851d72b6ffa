# Install rules and the .deb. `make package` builds the package; the installed game finds its
# content at ../share/tumbleshot/content beside its executable.
include(GNUInstallDirs)

set(TUMBLESHOT_APP_ID io.github.tumbleshot.Tumbleshot)
set(TUMBLESHOT_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS tumbleshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tumbleshot/content)
install(FILES ${TUMBLESHOT_PACKAGING}/${TUMBLESHOT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TUMBLESHOT_PACKAGING}/${TUMBLESHOT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TUMBLESHOT_PACKAGING}/tumbleshot.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${TUMBLESHOT_APP_ID}.svg)

# The hicolor PNG sizes, rendered from the SVG that scripts/make-icon.py draws, and the man page,
# compressed as Debian keeps them. Built with the package only: `make play` does not wait for them.
find_program(RSVG_CONVERT rsvg-convert)
find_program(GZIP gzip)
set(TUMBLESHOT_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(share_outputs)
if(RSVG_CONVERT)
    foreach(size ${TUMBLESHOT_ICON_SIZES})
        set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${TUMBLESHOT_APP_ID}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${TUMBLESHOT_PACKAGING}/tumbleshot.svg
            DEPENDS ${TUMBLESHOT_PACKAGING}/tumbleshot.svg VERBATIM)
        list(APPEND share_outputs ${png})
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps OPTIONAL)
    endforeach()
else()
    message(STATUS "rsvg-convert not found (scripts/install-deps installs librsvg2-bin): no PNG icons")
endif()
if(GZIP)
    set(man ${CMAKE_BINARY_DIR}/man/tumbleshot.6.gz)
    add_custom_command(OUTPUT ${man}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND sh -c "${GZIP} -9n < ${TUMBLESHOT_PACKAGING}/tumbleshot.6 > ${man}"
        DEPENDS ${TUMBLESHOT_PACKAGING}/tumbleshot.6 VERBATIM)
    list(APPEND share_outputs ${man})
    install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 OPTIONAL)
endif()
add_custom_target(tumbleshot_share DEPENDS ${share_outputs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tumbleshot)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "The Tumbleshot developers")
set(CPACK_PACKAGE_CONTACT "The Tumbleshot developers <tumbleshot@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics puzzle game: aim, shoot and clear the stage")
set(CPACK_PACKAGE_DESCRIPTION "Aim the launcher, set the power and shoot balls that bounce, roll and
tumble through the stage until every target is cleared. Three themes of 25 stages each.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text renderer reads these fonts from /usr/share/fonts: no library links them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-nanum, fonts-tlwg-loma-ttf")
set(CPACK_STRIP_FILES ON)
include(CPack)
