; The Windows installer. scripts/package.sh gives VERSION (the CMake
; project's), FILES (the folder of the zip's files), ICON and OUTFILE.
;
; Per user by default, into the user's own programs folder, without asking
; for administrator rights; per machine into Program Files when chosen on the
; options page or with /AllUsers (install_mode.nsh). Silent: /S.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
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

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include nsDialogs.nsh
!include "install_mode.nsh"
!include "running_program.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\pulsegauge.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run ${PRODUCT}"

!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
Page custom OptionsPageShow OptionsPageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishPageShow
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
UninstPage custom un.OptionsPageShow un.OptionsPageLeave
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

!insertmacro PG_CLOSE_RUNNING_PROGRAM ""
!insertmacro PG_CLOSE_RUNNING_PROGRAM "un."

; The start option: as it stood before ($AutostartBefore), as chosen ($Autostart).
Var AutostartBefore
Var Autostart
Var RemoveSettings
Var OptionsForMe
Var OptionsForAll
Var OptionsAutostart
Var OptionsRemoveSettings

Function .onInit
    ; /D gives $INSTDIR before this runs.
    StrCpy $DirFromCommandLine $INSTDIR
    Call InitMode
    ${If} $MachinePart = 1
    ${AndIf} $IsAdmin <> 1
        SetErrorLevel 3
        Quit
    ${EndIf}
    Call ApplyMode
    ; The option starts as the setting stands; /StartWithWindows=1|0 sets it.
    ReadRegDWORD $AutostartBefore HKCU "${SETTINGS_KEY}" "${AUTOSTART_VALUE}"
    StrCpy $Autostart 0
    ${If} $AutostartBefore = 1
        StrCpy $Autostart 1
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/StartWithWindows=" $1
    ${IfNot} ${Errors}
        ${If} $1 == 1
            StrCpy $Autostart 1
        ${ElseIf} $1 == 0
            StrCpy $Autostart 0
        ${EndIf}
    ${EndIf}
FunctionEnd

; For whom, and whether it starts with Windows.
Function OptionsPageShow
    !insertmacro MUI_HEADER_TEXT "Choose Options" \
        "Choose for whom to install ${PRODUCT} and whether it starts with Windows."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 10u "Install ${PRODUCT} for:"
    Pop $0
    ${NSD_CreateRadioButton} 10u 14u -10u 10u "&Only me (no administrator rights needed)"
    Pop $OptionsForMe
    ${NSD_CreateRadioButton} 10u 28u -10u 10u \
        "&Anyone who uses this computer (needs administrator rights)"
    Pop $OptionsForAll
    ${If} $Mode == AllUsers
        ${NSD_Check} $OptionsForAll
    ${Else}
        ${NSD_Check} $OptionsForMe
    ${EndIf}
    ${NSD_CreateCheckbox} 0 52u 100% 10u "&Start ${PRODUCT} with Windows"
    Pop $OptionsAutostart
    ${If} $Autostart = 1
        ${NSD_Check} $OptionsAutostart
    ${EndIf}
    ${NSD_CreateLabel} 12u 64u -12u 20u \
        "It then starts hidden in the notification area when you sign in. Its Options dialog turns this on or off later."
    Pop $0
    nsDialogs::Show
FunctionEnd

Function OptionsPageLeave
    ${NSD_GetState} $OptionsForAll $0
    ${If} $0 = ${BST_CHECKED}
        StrCpy $Mode AllUsers
    ${Else}
        StrCpy $Mode CurrentUser
    ${EndIf}
    Call ApplyMode
    ${NSD_GetState} $OptionsAutostart $0
    StrCpy $Autostart 0
    ${If} $0 = ${BST_CHECKED}
        StrCpy $Autostart 1
    ${EndIf}
FunctionEnd

; Started from an elevated setup, the program would run elevated: not offered.
Function FinishPageShow
    Call StartsAboveShell
    Pop $0
    ${If} $0 = 1
        ${NSD_Uncheck} $mui.FinishPage.Run
        ShowWindow $mui.FinishPage.Run ${SW_HIDE}
    ${EndIf}
FunctionEnd

; The files, the shortcut and the uninstall entry of $Mode.
Function InstallFiles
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
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$Mode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$Mode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
FunctionEnd

; The machine's share by an elevated copy of this setup, asked again while a
; running Pulsegauge stops it (its exit code 2).
Function InstallFilesElevated
    ${Do}
        DetailPrint "Installing for every user (with administrator rights)..."
        StrCpy $0 "/S /AllUsers /MachinePart /D=$INSTDIR"
        Call RunElevated
        ${If} $0 == 0
            ${Break}
        ${ElseIf} $0 == refused
            MessageBox MB_OK|MB_ICONEXCLAMATION \
                "Installing ${PRODUCT} for every user needs administrator rights. Go back and choose $\"Only me$\" to install it without them." \
                /SD IDOK
            Abort "Not installed: administrator rights were not given."
        ${ElseIf} $0 == 2
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
                "${PRODUCT} is still running. Exit it (File, Exit), or ask the user who runs it to, then choose Retry." \
                /SD IDCANCEL IDRETRY elevated_retry
            Abort "Not installed: ${PRODUCT} is still running."
            elevated_retry:
        ${Else}
            Abort "Not installed: the setup for every user ended with $0."
        ${EndIf}
    ${Loop}
FunctionEnd

Section "-${PRODUCT}"
    ${If} $Mode == AllUsers
    ${AndIf} $IsAdmin <> 1
        Call InstallFilesElevated
    ${Else}
        Call InstallFiles
    ${EndIf}
SectionEnd

; The program's own setting, for the user who installs, and the Run entry the
; program itself writes for it, so that it starts at the next log-on already.
; The elevated copy leaves them to the user's process.
Section "-Start with Windows"
    ${If} $MachinePart = 1
        Return
    ${EndIf}
    ${If} $Autostart = 1
        WriteRegDWORD HKCU "${SETTINGS_KEY}" "${AUTOSTART_VALUE}" 1
        WriteRegStr HKCU "${PG_RUN_KEY}" "${PG_RUN_VALUE}" '${PG_RUN_COMMAND}'
    ${ElseIf} $AutostartBefore = 1
        WriteRegDWORD HKCU "${SETTINGS_KEY}" "${AUTOSTART_VALUE}" 0
        DeleteRegValue HKCU "${PG_RUN_KEY}" "${PG_RUN_VALUE}"
    ${EndIf}
SectionEnd

Function un.onInit
    Call un.InitMode
    ${If} $Mode == AllUsers
        SetShellVarContext all
        ; Removing the machine's share needs administrator rights: the same
        ; uninstaller again with them, and this one ends with its result. The
        ; folder goes along: the parameters no longer hold it.
        ${If} $IsAdmin <> 1
            ${GetParameters} $0
            StrCpy $0 "$0 _?=$INSTDIR"
            Call un.RunElevated
            ${If} $0 == refused
                MessageBox MB_OK|MB_ICONEXCLAMATION \
                    "Removing ${PRODUCT} for every user needs administrator rights." /SD IDOK
                StrCpy $0 1
            ${EndIf}
            SetErrorLevel $0
            Quit
        ${EndIf}
    ${Else}
        SetShellVarContext current
    ${EndIf}
    StrCpy $RemoveSettings 0
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/RemoveSettings" $1
    ${IfNot} ${Errors}
        StrCpy $RemoveSettings 1
    ${EndIf}
FunctionEnd

; A real check box, and no "space required": removing frees space.
Function un.OptionsPageShow
    !insertmacro MUI_HEADER_TEXT "Choose Options" "Choose what else to remove."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 20u "Your settings and usage history stay unless you tick the box below."
    Pop $0
    ${NSD_CreateCheckbox} 0 24u 100% 10u "&Also remove my settings and usage history"
    Pop $OptionsRemoveSettings
    ${If} $RemoveSettings = 1
        ${NSD_Check} $OptionsRemoveSettings
    ${EndIf}
    GetDlgItem $0 $HWNDPARENT 1
    SendMessage $0 ${WM_SETTEXT} 0 "STR:$(^UninstallBtn)"
    nsDialogs::Show
FunctionEnd

Function un.OptionsPageLeave
    ${NSD_GetState} $OptionsRemoveSettings $0
    StrCpy $RemoveSettings 0
    ${If} $0 = ${BST_CHECKED}
        StrCpy $RemoveSettings 1
    ${EndIf}
FunctionEnd

Section "un.${PRODUCT}"
    Call un.CloseRunningProgram
    ; The program first: while any copy still holds it, nothing else goes,
    ; and the entry stays for another try.
    Delete "$INSTDIR\pulsegauge.exe"
    ${If} ${FileExists} "$INSTDIR\pulsegauge.exe"
        MessageBox MB_OK|MB_ICONEXCLAMATION \
            "$INSTDIR\pulsegauge.exe is in use, so ${PRODUCT} was not removed. Exit every running Pulsegauge, then uninstall it again." \
            /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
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

Section "un.Settings and usage history"
    ${If} $RemoveSettings <> 1
        Return
    ${EndIf}
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /IfEmpty HKCU "${SETTINGS_PARENT_KEY}"
    ; The user's own application data, also after a per-machine install.
    SetShellVarContext current
    RMDir /r "$APPDATA\Orvel Soft\Pulsegauge"
    RMDir "$APPDATA\Orvel Soft"
SectionEnd
