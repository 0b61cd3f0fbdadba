# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder makes
# zykloide_VERSION_ARCH.deb from the install rules, built with Debian's
# hardening flags (hardening.cmake). Its dependencies on the Qt
# libraries are found by dpkg-shlibdeps; the platform plugins and the German
# texts of Qt are loaded at run time, so they are named here.
# The licence travels as Debian wants it: share/doc/zykloide/copyright names
# GPL-3.0-or-later and points to the system's copy of the text, which LICENSE
# in the source tree holds too.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zykloide)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZYK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lernprogramm zu Epizykloiden und Hypozykloiden")
set(CPACK_PACKAGE_DESCRIPTION
    "Ein Kreis rollt außen oder innen an einem festen Kreis ab; ein Punkt am
rollenden Kreis zeichnet dabei eine Epizykloide oder eine Hypozykloide.
Das Programm zeigt diese Entstehung für den Mathematikunterricht, auch als
Simulation und mit Zahnrädern, und zeichnet Bilder für Arbeitsblätter.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The program's debug symbols go into a package of their own,
# zykloide-dbgsym_VERSION_ARCH.ddeb, under /usr/lib/debug/.build-id where
# Debian's debuggers look for them; the program in the main package is
# stripped by that step. CPack's own stripping must stay off, or it would
# throw the symbols away before they are kept.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
