# Windows: a folder that windeployqt completes, and an NSIS installer whose
# shortcuts start each program in the user's own folder (Documents\Talvarin,
# Documents\Morendil), where it keeps data\ and doc\. Not run on Windows here:
# see docs/windows.md.
find_file(QTBASE_AR_QM qtbase_ar.qm PATHS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}"
          "${QT6_INSTALL_PREFIX}/translations" NO_DEFAULT_PATH)
foreach(target talvarin morendil)
  if(TARGET ${target} AND QTBASE_AR_QM)
    # Qt looks for its translations in translations\ beside the program.
    install(FILES ${QTBASE_AR_QM} DESTINATION translations COMPONENT ${target})
  endif()
endforeach()

set(CPACK_GENERATOR NSIS)
set(CPACK_NSIS_PACKAGE_NAME "School programs")
set(CPACK_NSIS_DISPLAY_NAME "School programs - Talvarin and Morendil")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "School programs")
set(CPACK_NSIS_MUI_ICON "${PACKAGING_DIR}/icons/morendil.ico")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# SetOutPath before CreateShortCut makes the shortcut's "Start in" that folder.
set(CPACK_NSIS_CREATE_ICONS_EXTRA "
  CreateDirectory \\\"$DOCUMENTS\\\\Talvarin\\\\doc\\\"
  SetOutPath \\\"$DOCUMENTS\\\\Talvarin\\\"
  CreateShortCut \\\"$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Talvarin.lnk\\\" \\\"$INSTDIR\\\\talvarin.exe\\\"
  CreateShortCut \\\"$DESKTOP\\\\Talvarin.lnk\\\" \\\"$INSTDIR\\\\talvarin.exe\\\"
  CreateDirectory \\\"$DOCUMENTS\\\\Morendil\\\\doc\\\"
  SetOutPath \\\"$DOCUMENTS\\\\Morendil\\\"
  CreateShortCut \\\"$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Morendil.lnk\\\" \\\"$INSTDIR\\\\morendil.exe\\\"
  CreateShortCut \\\"$DESKTOP\\\\Morendil.lnk\\\" \\\"$INSTDIR\\\\morendil.exe\\\"
  SetOutPath \\\"$INSTDIR\\\"
")
# The books in Documents\ stay when the programs are removed.
set(CPACK_NSIS_DELETE_ICONS_EXTRA "
  Delete \\\"$SMPROGRAMS\\\\$MUI_TEMP\\\\Talvarin.lnk\\\"
  Delete \\\"$SMPROGRAMS\\\\$MUI_TEMP\\\\Morendil.lnk\\\"
  Delete \\\"$DESKTOP\\\\Talvarin.lnk\\\"
  Delete \\\"$DESKTOP\\\\Morendil.lnk\\\"
")
