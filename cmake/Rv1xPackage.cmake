# The Debian package (`./run.sh package`: cpack -G DEB over a Release tree
# configured for the prefix /usr). Its Depends come from dpkg-shlibdeps,
# which is told of the package's private library folder, plus what is read
# at run time without being linked: the fonts the report prints with.
# The maintainer scripts register the deliverables machine-wide when the
# package is configured, take the registrations out when it is removed, and
# delete /etc/rv1x when it is purged.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rv1x)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "RV-1X plug-in developers <rv1x@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "performance tests of RV-1X defibrillator analyzers")
set(CPACK_PACKAGE_DESCRIPTION
    "The RV-1X analyzer plug-in and rv1x-host, a test-automation host for it.\n"
    "It runs the seven performance tests of a defibrillator and transcutaneous\n"
    "pacer (charge time, discharge energy, ECG sensitivity, refractory period,\n"
    "pacer accuracy, ECG performance and shock advisory) on an RV-1X analyzer\n"
    "over a serial line, with the operator's guide, and keeps, prints and\n"
    "exports their record. The technician's workbench opens from the desktop.\n"
    "rv1x-sim is a simulated analyzer.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/rv1x")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Relative to the staged package tree, where dpkg-shlibdeps runs.
string(REGEX REPLACE "^/" "" rv1x_staged_prefix "${CMAKE_INSTALL_PREFIX}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${rv1x_staged_prefix}/${RV1X_INSTALL_PRIVATE_LIBDIR}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/debian/postinst
    ${PROJECT_SOURCE_DIR}/packaging/debian/prerm
    ${PROJECT_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
