# What `cmake --install` puts under the prefix and `cpack -G DEB` packs: the program
# and its own plug-ins, the client library and its header, the shipped data and help
# (the program folder share/zarvogps), the desktop entry, icons, file types,
# AppStream metadata and the manual page.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ZARVO_RELEASE_DATE 2026-12-31)
set(ZARVO_RELEASE_DATE_RFC "Thu, 31 Dec 2026 12:00:00 +0000")
set(CPACK_PACKAGE_CONTACT "ZarvoGPS maintainers <maintainers@zarvogps.example>")
set(ZARVO_DESKTOP ${CMAKE_SOURCE_DIR}/data/desktop)
set(ZARVO_INSTALACION ${CMAKE_BINARY_DIR}/instalacion)

# The program's icon in the hicolor sizes, drawn from the splash picture's shapes.
set(iconos_programa ${ZARVO_INSTALACION}/icons/scalable/apps/zarvogps.svg)
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND iconos_programa ${ZARVO_INSTALACION}/icons/${size}x${size}/apps/zarvogps.png)
endforeach()
add_custom_command(
    OUTPUT ${iconos_programa}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/gen_icono_programa.py ${ZARVO_INSTALACION}/icons
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/gen_icono_programa.py ${CMAKE_SOURCE_DIR}/scripts/gen_splash.py
    COMMENT "Drawing the program's icons")

# The manual page, from what the program prints for --help and --version.
add_custom_command(
    OUTPUT ${ZARVO_INSTALACION}/zarvogps.1.gz
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/gen_man.py $<TARGET_FILE:zarvogps>
            ${ZARVO_INSTALACION}/zarvogps.1.gz
    DEPENDS zarvogps ${CMAKE_SOURCE_DIR}/scripts/gen_man.py
    COMMENT "Writing the manual page from the command-line usage")

# The package's change log, compressed without name or time as Debian wants it.
configure_file(${ZARVO_DESKTOP}/changelog.in ${ZARVO_INSTALACION}/changelog @ONLY)
add_custom_command(
    OUTPUT ${ZARVO_INSTALACION}/changelog.gz
    COMMAND gzip -9nkf ${ZARVO_INSTALACION}/changelog
    DEPENDS ${ZARVO_INSTALACION}/changelog
    COMMENT "Compressing the change log")
configure_file(${ZARVO_DESKTOP}/zarvogps.metainfo.xml.in ${ZARVO_INSTALACION}/org.zarvogps.ZarvoGPS.metainfo.xml
               @ONLY)
add_custom_target(zarvo_instalacion ALL
    DEPENDS ${iconos_programa} ${ZARVO_INSTALACION}/zarvogps.1.gz ${ZARVO_INSTALACION}/changelog.gz)

install(TARGETS zarvogps RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The command-line runners a user calls beside the program: none unless named.
set(ZARVO_INSTALL_RUNNERS "" CACHE STRING "Runners installed into bin/ beside the program (e.g. zarvo-track;zarvo-wpt)")
foreach(runner IN LISTS ZARVO_INSTALL_RUNNERS)
    if(NOT TARGET ${runner})
        message(FATAL_ERROR "ZARVO_INSTALL_RUNNERS: no runner ${runner} in this build (runners need ZARVO_TESTS)")
    endif()
    install(TARGETS ${runner} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
install(TARGETS zarvogpsport LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${CMAKE_SOURCE_DIR}/src/app/settings/zarvogpsport.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS ZarvoPlugIn_WMS LIBRARY DESTINATION ${ZARVO_INSTALL_PLUGINSDIR}/wms)
install(TARGETS zarvo_web LIBRARY DESTINATION ${ZARVO_INSTALL_PLUGINSDIR}/web)
install(TARGETS zarvo_video LIBRARY DESTINATION ${ZARVO_INSTALL_PLUGINSDIR}/video)
# The program folder is the build's data/ folder less the build's own files.
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${ZARVO_INSTALL_DATADIR}
    PATTERN CMakeFiles EXCLUDE PATTERN cmake_install.cmake EXCLUDE PATTERN *.stamp EXCLUDE)
install(FILES ${ZARVO_DESKTOP}/zarvogps.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZARVO_INSTALACION}/org.zarvogps.ZarvoGPS.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZARVO_DESKTOP}/zarvogps-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME zarvogps.xml)
install(DIRECTORY ${ZARVO_INSTALACION}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# The file types' icons: the drawings of the program's own icon library.
foreach(tipo map-1:0 relieve-1:1 waypoint-1:2 route-1:3 track-1:4 track-2:4 profile-1:6)
    string(REPLACE ":" ";" par ${tipo})
    list(GET par 0 nombre)
    list(GET par 1 indice)
    install(FILES ${CMAKE_SOURCE_DIR}/data/zarvoicons/${indice}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes RENAME application-x-zarvogps-${nombre}.svg)
endforeach()
install(FILES ${ZARVO_INSTALACION}/zarvogps.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${ZARVO_DESKTOP}/copyright ${ZARVO_INSTALACION}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zarvogps)

# The Debian package of the same install. Its library dependencies come from the
# binaries (dpkg-shlibdeps); the programs and fonts it runs with, from the packages
# marked "runtime" in scripts/packages.txt.
file(STRINGS ${CMAKE_SOURCE_DIR}/scripts/packages.txt lineas_paquetes REGEX "^[a-z0-9][a-z0-9.+-]+ +runtime$")
set(paquetes_ejecucion "")
foreach(linea IN LISTS lineas_paquetes)
    string(REGEX REPLACE " +runtime$" "" paquete "${linea}")
    list(APPEND paquetes_ejecucion ${paquete})
endforeach()
list(REMOVE_DUPLICATES paquetes_ejecucion)
list(JOIN paquetes_ejecucion ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvogps)
set(CPACK_PACKAGE_VENDOR "ZarvoGPS")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The client library lies in the linker's folder: the ldconfig trigger refreshes its cache.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${ZARVO_DESKTOP}/triggers)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maps, GPS data and flights in 2-D and 3-D views")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A desktop mapping and GPS program for outdoor users and above all free-flight
pilots: calibrated raster maps, vector maps and elevation models in 2-D and 3-D
views; waypoints, routes and flights in many file formats; transfers with GPS
receivers and flight instruments; live GPS on a moving map; flight analysis,
logbook, contest scoring and replay.")
include(CPack)
