; The Windows installer. scripts/package.sh gives VERSION (the CMake
; project's), FILES (the folder of the zip's files), ICON and OUTFILE.
;
; Per user by default, into the user's own programs folder, no administrator
; rights needed; per machine into Program Files on request (/AllUsers, or the
; choice page when started with administrator rights). Silent: /S.

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define PRODUCT "Pulsegauge"
!define PUBLISHER "Orvel Soft"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SETTINGS_KEY "Software\Orvel Soft\Pulsegauge"
!define SETTINGS_PARENT_KEY "Software\Orvel Soft"
!define AUTOSTART_VALUE "Start with Windows"

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION} Setup"
OutFile "${OUTFILE}"
BrandingText "${PUBLISHER}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2010 ${PUBLISHER}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
; A later setup finds the mode and folder of the one before.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include "running_program.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\pulsegauge.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run ${PRODUCT}"

!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "Your settings and usage history stay unless you tick the box below."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

!insertmacro PG_CLOSE_RUNNING_PROGRAM ""
!insertmacro PG_CLOSE_RUNNING_PROGRAM "un."

Var AutostartBefore

Section "${PRODUCT}" SecProgram
    SectionIn RO
    Call CloseRunningProgram
    SetOutPath "$INSTDIR"
    File "${FILES}\pulsegauge.exe"
    File "${FILES}\README.txt"
    File "${FILES}\LICENSE.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\pulsegauge.exe"

    ; One entry per mode: the same key again on a reinstall or an update.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pulsegauge.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The program's own setting, for the user who installs, and the Run entry the
; program itself writes for it, so that it starts at the next log-on already.
Section /o "Start ${PRODUCT} with Windows" SecAutostart
    WriteRegDWORD HKCU "${SETTINGS_KEY}" "${AUTOSTART_VALUE}" 1
    WriteRegStr HKCU "${PG_RUN_KEY}" "${PG_RUN_VALUE}" '${PG_RUN_COMMAND}'
SectionEnd

Section "-Autostart turned off"
    ${IfNot} ${SectionIsSelected} ${SecAutostart}
    ${AndIf} $AutostartBefore = 1
        WriteRegDWORD HKCU "${SETTINGS_KEY}" "${AUTOSTART_VALUE}" 0
        DeleteRegValue HKCU "${PG_RUN_KEY}" "${PG_RUN_VALUE}"
    ${EndIf}
SectionEnd

Function .onInit
    !insertmacro MULTIUSER_INIT
    ; The option starts as the setting stands; /StartWithWindows=1|0 sets it.
    ReadRegDWORD $AutostartBefore HKCU "${SETTINGS_KEY}" "${AUTOSTART_VALUE}"
    ${If} $AutostartBefore = 1
        !insertmacro SelectSection ${SecAutostart}
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/StartWithWindows=" $1
    ${IfNot} ${Errors}
        ${If} $1 == 1
            !insertmacro SelectSection ${SecAutostart}
        ${ElseIf} $1 == 0
            !insertmacro UnselectSection ${SecAutostart}
        ${EndIf}
    ${EndIf}
FunctionEnd

Section "un.${PRODUCT}" UnSecProgram
    SectionIn RO
    Call un.CloseRunningProgram
    Delete "$INSTDIR\pulsegauge.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ; Only this program's entry: another copy's (say, from the zip) stays.
    ReadRegStr $0 HKCU "${PG_RUN_KEY}" "${PG_RUN_VALUE}"
    ${If} $0 == '${PG_RUN_COMMAND}'
        DeleteRegValue HKCU "${PG_RUN_KEY}" "${PG_RUN_VALUE}"
    ${EndIf}
SectionEnd

Section /o "un.Also remove my settings and usage history" UnSecSettings
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /IfEmpty HKCU "${SETTINGS_PARENT_KEY}"
    ; The user's own application data, also after a per-machine install.
    SetShellVarContext current
    RMDir /r "$APPDATA\Orvel Soft\Pulsegauge"
    RMDir "$APPDATA\Orvel Soft"
SectionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/RemoveSettings" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${UnSecSettings}
    ${EndIf}
FunctionEnd
