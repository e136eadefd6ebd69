# The desktop entry and icon of an installed program, and the Debian package.
#
# `cmake --install` puts the runtime tree (bin/, data/, res/) under the prefix, the desktop entry
# in share/applications and the icon in share/icons/hicolor under the same prefix; the entry
# names the program and icon by their installed paths, worked out when installing, so any
# prefix works (~/.local gives a menu entry for one user). `cpack -G DEB` builds a package
# that installs under /opt/trevolan and links the entry into /usr/share/applications.

set(TREVOLAN_ICON_SIZES 32 64 256)
set(_desktop_in ${CMAKE_SOURCE_DIR}/data/desktop/trevolan.desktop.in)
set(_desktop_out ${CMAKE_BINARY_DIR}/packaging/trevolan.desktop)
install(CODE "
  set(TREVOLAN_EXEC \"\${CMAKE_INSTALL_PREFIX}/bin/trevolan\")
  set(TREVOLAN_ICON \"\${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/256x256/apps/trevolan.png\")
  configure_file(\"${_desktop_in}\" \"${_desktop_out}\" @ONLY)
")
install(FILES ${_desktop_out} DESTINATION share/applications)
foreach(size ${TREVOLAN_ICON_SIZES})
  install(FILES ${TREVOLAN_STAGE}/res/trevolan-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME trevolan.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trevolan)
set(CPACK_PACKAGE_VENDOR "Trevolan")
set(CPACK_PACKAGE_CONTACT "Trevolan <support@trevolan.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration tool for intrusion-alarm control panels")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /opt/trevolan)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Italian texts of Qt's own dialogs and the SQLite driver are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-translations-l10n")
set(_scripts ${CMAKE_BINARY_DIR}/packaging)
foreach(script postinst prerm)
  set(PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
  configure_file(${CMAKE_SOURCE_DIR}/data/desktop/${script} ${_scripts}/${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${_scripts}/postinst;${_scripts}/prerm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
