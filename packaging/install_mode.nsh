; For whom Pulsegauge is installed, and with which rights.
;
; Setup and uninstaller run at the user's own level (no UAC prompt): an
; install for the user alone needs nothing more. The machine's share of an
; install for every user (Program Files, the shortcut for all, the
; machine's uninstall entry) is done by a copy of the same program started
; with administrator rights; the user's own share (the start option) and the
; "Run Pulsegauge" at the end stay in the user's process, so the program
; never starts elevated from here.

!include LogicLib.nsh
!include FileFunc.nsh

; $Mode: CurrentUser or AllUsers. $IsAdmin: 1 with administrator rights now.
; $MachinePart: 1 in the elevated copy, which does the machine's share only.
; $DirFromCommandLine: the folder /D gave, which every mode keeps.
Var Mode
Var IsAdmin
Var MachinePart
Var DirFromCommandLine

!define PG_SEE_MASK_NOCLOSEPROCESS_NOASYNC 0x140
!define PG_ERROR_CANCELLED 1223
!define PG_TOKEN_ELEVATION 20

!macro PG_INSTALL_MODE UN
; The mode from the last install (its uninstall entry), then the command line.
Function ${UN}InitMode
    UserInfo::GetAccountType
    Pop $0
    StrCpy $IsAdmin 0
    ${If} $0 == "Admin"
        StrCpy $IsAdmin 1
    ${EndIf}
    StrCpy $Mode CurrentUser
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == ""
    ${AndIf} $1 != ""
        StrCpy $Mode AllUsers
    ${EndIf}
    ${GetParameters} $2
    ClearErrors
    ${GetOptions} $2 "/CurrentUser" $0
    ${IfNot} ${Errors}
        StrCpy $Mode CurrentUser
    ${EndIf}
    ClearErrors
    ${GetOptions} $2 "/AllUsers" $0
    ${IfNot} ${Errors}
        StrCpy $Mode AllUsers
    ${EndIf}
    StrCpy $MachinePart 0
    ClearErrors
    ${GetOptions} $2 "/MachinePart" $0
    ${IfNot} ${Errors}
        StrCpy $MachinePart 1
        StrCpy $Mode AllUsers
    ${EndIf}
FunctionEnd

; $0: the parameters. Runs this program again with administrator rights (the
; system asks the user) and waits for it; $0 becomes its exit code, or
; "refused" when the user said no.
Function ${UN}RunElevated
    Push $1
    Push $2
    Push $3
    ; SHELLEXECUTEINFOW, with its padding written out: the plug-in packs.
    System::Call '*(i 112, i ${PG_SEE_MASK_NOCLOSEPROCESS_NOASYNC}, p $HWNDPARENT, w "runas", \
        w "$EXEPATH", w r0, p 0, i 1, i 0, p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .r1'
    System::Call 'shell32::ShellExecuteExW(p r1) i .r2 ? e'
    Pop $3
    ${If} $2 = 0
        StrCpy $0 "error $3"
        ${If} $3 = ${PG_ERROR_CANCELLED}
            StrCpy $0 refused
        ${EndIf}
    ${Else}
        System::Call '*$1(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .r2)'
        System::Call 'kernel32::WaitForSingleObject(p r2, i -1)'
        StrCpy $0 ""
        System::Call 'kernel32::GetExitCodeProcess(p r2, *i .r0)'
        System::Call 'kernel32::CloseHandle(p r2)'
    ${EndIf}
    System::Free $1
    Pop $3
    Pop $2
    Pop $1
FunctionEnd

!macroend

!insertmacro PG_INSTALL_MODE ""
!insertmacro PG_INSTALL_MODE "un."

; The folder and the shell's places of $Mode: the last install's folder of
; that mode, else its usual one; /D always wins.
Function ApplyMode
    ${If} $Mode == AllUsers
        SetShellVarContext all
        StrCpy $0 "$PROGRAMFILES64\${PRODUCT}"
        ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${Else}
        SetShellVarContext current
        GetKnownFolderPath $0 {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB} ; the user's programs
        ${If} $0 == ""
            StrCpy $0 "$LOCALAPPDATA\Programs"
        ${EndIf}
        StrCpy $0 "$0\${PRODUCT}"
        ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${EndIf}
    ${If} $1 != ""
        StrCpy $0 $1
    ${EndIf}
    ${If} $DirFromCommandLine != ""
        StrCpy $0 $DirFromCommandLine
    ${EndIf}
    StrCpy $INSTDIR $0
FunctionEnd

; Pushes 1 when the process holds an elevated token, else 0 (also when it
; cannot be read). $0: the process handle (changed).
Function TokenElevated
    Push $1
    Push $2
    StrCpy $2 0
    System::Call 'advapi32::OpenProcessToken(p r0, i 8, *p .r1) i .r0'
    ${If} $0 <> 0
        System::Call 'advapi32::GetTokenInformation(p r1, i ${PG_TOKEN_ELEVATION}, *i 0 .r2, i 4, *i)'
        System::Call 'kernel32::CloseHandle(p r1)'
    ${EndIf}
    Exch $2
    Exch
    Pop $1
FunctionEnd
; Pushes 1 when a program this setup starts would run with more rights than
; the shell (this setup elevated, Explorer not): Explorer's messages would
; not reach it and it would run as administrator. Then it is not started.
Function StartsAboveShell
    Push $0
    Push $1
    Push $2
    System::Call 'kernel32::GetCurrentProcess() p .r0'
    Call TokenElevated
    Pop $2
    ${If} $2 = 1
        System::Call 'user32::GetShellWindow() p .r0'
        StrCpy $1 0
        System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)'
        ; PROCESS_QUERY_LIMITED_INFORMATION
        System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r1) p .r0'
        ${If} $0 P<> 0
            Push $0
            Call TokenElevated
            Pop $1
            Pop $0
            System::Call 'kernel32::CloseHandle(p r0)'
            ; Above the shell unless the shell is elevated too.
            ${If} $1 = 1
                StrCpy $2 0
            ${EndIf}
        ${EndIf}
    ${EndIf}
    Exch $2
    Exch
    Pop $1
    Exch
    Pop $0
FunctionEnd
