# Installing both programs like any desktop program, and their Debian packages.
#
# Each program's binary goes to lib/school-programs/; what the menu and a terminal
# start is a small launcher in bin/ that makes the user's own folder for the
# program (Documents/Talvarin, Documents/Morendil) and starts the program in it,
# because the programs keep data/ and doc/ relative to the folder they start in.
# One Debian package per program: a canteen manager's computer often holds only
# the canteen, and removing one program leaves the other alone.
include(GNUInstallDirs)

set(SCHOOL_PROGRAMS_LIBDIR ${CMAKE_INSTALL_LIBDIR}/school-programs)
set(PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

function(install_school_program target title)
  if(NOT TARGET ${target})
    return()
  endif()
  if(WIN32)
    # windeployqt completes this folder with Qt's libraries and plugins.
    install(TARGETS ${target} RUNTIME DESTINATION . COMPONENT ${target})
    return()
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${SCHOOL_PROGRAMS_LIBDIR} COMPONENT ${target})
  set(TITLE ${title})
  set(PROGRAM_PATH ${CMAKE_INSTALL_PREFIX}/${SCHOOL_PROGRAMS_LIBDIR}/${target})
  configure_file(${PACKAGING_DIR}/launcher.sh.in ${CMAKE_BINARY_DIR}/launchers/${target} @ONLY)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/launchers/${target} DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT ${target})
  install(FILES ${PACKAGING_DIR}/${target}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          COMPONENT ${target})
  install(FILES ${PACKAGING_DIR}/icons/${target}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT ${target})
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${PACKAGING_DIR}/icons/${target}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${target}.png COMPONENT ${target})
  endforeach()
endfunction()

install_school_program(talvarin Talvarin)
install_school_program(morendil Morendil)

set(CPACK_PACKAGE_NAME school-programs)
set(CPACK_PACKAGE_VENDOR "School programs")
set(CPACK_PACKAGE_CONTACT "School programs <support@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arabic desktop programs for Algerian primary schools")
set(CPACK_COMPONENTS_ALL talvarin morendil)
set(CPACK_COMPONENT_TALVARIN_DISPLAY_NAME "Talvarin")
set(CPACK_COMPONENT_TALVARIN_DESCRIPTION "School canteen: budget, stock, deliveries, daily journal, invoices, quarterly report")
set(CPACK_COMPONENT_MORENDIL_DISPLAY_NAME "Morendil")
set(CPACK_COMPONENT_MORENDIL_DESCRIPTION "Primary school: pupils, classes, teachers, registers, certificates, results, statistics")

if(WIN32)
  include(${PACKAGING_DIR}/windows.cmake OPTIONAL)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_STRIP_FILES ON)
  # Loaded at run time, so the library scan cannot see them: the SQLite driver,
  # the display plugins, Qt's Arabic button texts, the XLSX writer and the
  # Paradox reader of the old installations' import (pxlib, in Debian's pxlib1).
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6sql6-sqlite, qt6-qpa-plugins, qt6-translations-l10n, libxlsxwriter4, pxlib1")
  set(CPACK_DEBIAN_TALVARIN_PACKAGE_NAME talvarin)
  set(CPACK_DEBIAN_MORENDIL_PACKAGE_NAME morendil)
  set(CPACK_DEBIAN_TALVARIN_DESCRIPTION "School canteen (Talvarin). Keeps a primary school canteen for one quarter at a time, in Arabic: the budget from per-meal grants, food items and stock, suppliers, deliveries, the daily consumption journal, losses, the stock card, invoices and the quarterly report.")
  set(CPACK_DEBIAN_MORENDIL_DESCRIPTION "Primary school administration (Morendil). Runs an Algerian primary school, in Arabic: pupils, classes, teachers, the enrolment registers, certificates and letters, fifth-year grades and the end-of-cycle examination, report cards, result lists and statistics.")
endif()
include(CPack)
