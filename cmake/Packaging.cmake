# Debian package: `cpack --config <build>/CPackConfig.cmake` (or `cmake --build <build> --target
# package`) after a build gives airwash_<version>_<arch>.deb with everything `cmake --install`
# lays out — the program, airwash-calc, the scheme pictures, the desktop entry and the icon —
# depending on the Debian packages of the shared libraries the programs use.

# AIRWASH_PACKAGE_MAINTAINER: set in packaging/, which also writes the package's changelog.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME airwash)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${AIRWASH_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "calculator of central air-conditioning units with a spray chamber")
# The package's long description; CPack indents it and marks the empty line as Debian wants.
# The package's long description, lines within 80 columns once indented; CPack indents it and
# marks the empty line as Debian wants.
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop engineering calculator (Russian user interface) for the design of
central air-conditioning units with a spray chamber (air washer). From twelve
design quantities it computes the state of the humid air (temperature, relative
humidity, enthalpy, moisture content) at every point of the air-treatment
process of four schemes - once-through and with first recirculation, summer and
winter - and the unit's duties: first and second heating, cooling capacity,
moisture exchanged in the spray chamber and the room's process-ray coefficient.

airwash-calc runs the same calculations from the command line and in batches
(CSV).")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Runtime dependencies (Qt 6, libjpeg, the C++ library) come from dpkg-shlibdeps (dpkg-dev);
# Qt's Russian texts for its own dialogs and buttons are added to them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Install into the staging root with DESTDIR and the real prefix, so that what is written at
# install time — the desktop entry's Exec= and Path= — names /usr and not the staging directory.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

include(CPack)
