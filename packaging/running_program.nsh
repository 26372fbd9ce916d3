; Closing a running Pulsegauge before its files are replaced or removed. The
; hand-over message a second start sends only shows the window; WM_CLOSE makes
; the program exit, saving its settings as at any exit. Each window found is
; asked once and its process waited for; one that does not end in time leaves
; the choice to the user (silent: give up with exit code 2).
;
; A copy in another session (another user's, or a remote one) shows no window
; here, but it holds the program file: while the file cannot be opened for
; writing, the user is told so and can retry (silent: exit code 2), so that
; nothing is half replaced or half removed.

!include LogicLib.nsh

!define PG_MAIN_WINDOW_CLASS "TfMain_Pulsegauge"
!define PG_EXIT_WAIT_MS 20000
!define PG_ERROR_SHARING_VIOLATION 32
!define PG_RUNNING_ELSEWHERE_TEXT "Pulsegauge is running in another session (another user of this computer, or a remote session), from $INSTDIR.$\r$\n$\r$\nAsk that user to exit it (File, Exit) or to sign out, then choose Retry."

!macro PG_CLOSE_RUNNING_PROGRAM UN
Function ${UN}CloseRunningProgram
    Push $0
    Push $1
    Push $2
    Push $3
    ${Do}
        System::Call 'user32::FindWindow(t "${PG_MAIN_WINDOW_CLASS}", p 0) p .r0'
        ${If} $0 P= 0
            ; GENERIC_WRITE, sharing all, OPEN_EXISTING: what replacing it needs.
            System::Call 'kernel32::CreateFileW(w "$INSTDIR\pulsegauge.exe", i 0x40000000, i 7, \
                p 0, i 3, i 0, p 0) p .r1 ? e'
            Pop $3
            ${If} $1 P<> -1
                System::Call 'kernel32::CloseHandle(p r1)'
            ${EndIf}
            ${If} $1 P<> -1
            ${OrIf} $3 <> ${PG_ERROR_SHARING_VIOLATION}
                ${Break}
            ${EndIf}
            DetailPrint "Pulsegauge is running in another session."
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PG_RUNNING_ELSEWHERE_TEXT}" \
                /SD IDCANCEL IDRETRY elsewhere_retry
            SetErrorLevel 2
            Quit
            elsewhere_retry:
            ${Continue}
        ${EndIf}
        DetailPrint "Closing the running Pulsegauge..."
        StrCpy $1 0
        System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)'
        ; SYNCHRONIZE: enough to wait for the process to end.
        System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2'
        System::Call 'user32::PostMessage(p r0, i 0x0010, p 0, p 0)'
        ${If} $2 P<> 0
            System::Call 'kernel32::WaitForSingleObject(p r2, i ${PG_EXIT_WAIT_MS}) i .r3'
            System::Call 'kernel32::CloseHandle(p r2)'
        ${Else}
            ; No handle to wait on: wait for the window to go instead.
            StrCpy $3 0
            ${Do}
                System::Call 'user32::IsWindow(p r0) i .r1'
                ${If} $1 = 0
                    ${Break}
                ${EndIf}
                Sleep 200
                IntOp $3 $3 + 200
            ${LoopUntil} $3 >= ${PG_EXIT_WAIT_MS}
            ${If} $1 <> 0
                StrCpy $3 258 ; as WAIT_TIMEOUT
            ${Else}
                StrCpy $3 0
            ${EndIf}
        ${EndIf}
        ${If} $3 <> 0
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
                "Pulsegauge is still running. Exit it (File, Exit), then choose Retry." \
                /SD IDCANCEL IDRETRY retry
            SetErrorLevel 2
            Quit
            retry:
        ${EndIf}
    ${Loop}
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd
!macroend

; The Run entry the program writes for "Start with Windows": its own quoted
; path and -quiet, named after its title.
!define PG_RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define PG_RUN_VALUE "Orvel Pulsegauge"
!define PG_RUN_COMMAND '"$INSTDIR\pulsegauge.exe" -quiet'
