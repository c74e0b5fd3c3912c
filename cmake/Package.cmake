# make package: a Debian package of the installed tree, bravlin_<version>_<arch>.deb, with the
# programs in /usr/lib/bravlin, their links in /usr/bin, the manual pages and the documents.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bravlin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(BRAVLIN_MAINTAINER "BRAVLIN maintainers <maintainers@bravlin.example>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRAVLIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion programs of the BRAVLIN packet-radio BBS host")
set(CPACK_PACKAGE_DESCRIPTION
    "KAMBU, the 7plus manager (releases 2.7 and 1.7a), BRVDOS, the restricted
DOS shell for remote users, BRVCC, the copy-list manager, and BRV7PSvr, the
7plus join server, as native programs on a small DOS layer, with their own
7PLUS.EXE, COMMAND.COM and a minimal host, bravlin.")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link (the C library; the C++ runtime is linked in), found by
# dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# What Debian asks of a package beyond the install: compressed manual pages, a copyright file
# and a changelog.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianFiles.cmake)
set(CPACK_BRAVLIN_SOURCE_DIR ${CMAKE_SOURCE_DIR})
include(CPack)
