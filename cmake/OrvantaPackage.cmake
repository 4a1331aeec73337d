# The Debian package, made by `cpack -G DEB` from what `cmake --install` installs: every
# executable's own install rule, plus the manual pages and the package's documents here.
include(GNUInstallDirs)

# The package's changelog names its version; a release changes both together.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelogTop LIMIT_COUNT 1)
if(NOT changelogTop MATCHES "^orvanta \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog does not start with version ${PROJECT_VERSION}")
endif()

# Debian wants manual pages and changelogs compressed at the highest level, without the
# name and time that would make each build's package differ.
function(orvanta_gzipped source output)
    add_custom_command(OUTPUT ${output}
        COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${source} ${output}
        DEPENDS ${source}
        VERBATIM)
endfunction()

set(packagingDir ${PROJECT_BINARY_DIR}/packaging)
set(packagedFiles)
foreach(page orvanta orvanta-query orvanta-drive orvanta-mkmdb)
    configure_file(${PROJECT_SOURCE_DIR}/doc/man/${page}.1.in ${packagingDir}/${page}.1 @ONLY)
    orvanta_gzipped(${packagingDir}/${page}.1 ${packagingDir}/${page}.1.gz)
    list(APPEND packagedFiles ${packagingDir}/${page}.1.gz)
    install(FILES ${packagingDir}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
orvanta_gzipped(${PROJECT_SOURCE_DIR}/packaging/changelog ${packagingDir}/changelog.gz)
list(APPEND packagedFiles ${packagingDir}/changelog.gz)
add_custom_target(packaging_files ALL DEPENDS ${packagedFiles})

set(docDir ${CMAKE_INSTALL_DATADIR}/doc/orvanta)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${packagingDir}/changelog.gz
    DESTINATION ${docDir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Orvanta Developers <dev@orvanta.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "guía de las agencias de viajes de la Comunidad de Valdoria")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvanta busca agencias de viajes por nombre, dirección, localidad o
código postal, las filtra por tipo y por sede, lista las agencias que
venden una marca, muestra una agencia con sus marcas e imprime el
listado. Lee el archivo Agencias.mdb de la carpeta de trabajo, de
~/.local/share/orvanta o de /usr/share/orvanta, y lo abre en exclusiva.
.
Incluye las herramientas de mantenimiento orvanta-query, orvanta-drive
y orvanta-mkmdb.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Libraries come from the binaries (Qt's X11 platform plugin comes with its GUI library);
# what the program loads by name does not show there: the fonts its windows are drawn in
# and Qt's Spanish texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
# Wayland sessions are the desktops' default; without Qt's Wayland plugin the program runs
# through XWayland, scaled by the compositor and blurred.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
include(CPack)
