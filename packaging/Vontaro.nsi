; The Vontaro setup program: a 32-bit installer for all users of the machine.
;
; makensis -DVERSION=1.2.0 -DPROGRAMS=<staged files> -DSOURCE=<repository> -DOUTFILE=<setup.exe>
;          [-DUTF8_CODE_PAGE] Vontaro.nsi
;
; PROGRAMS holds what setup installs: Vontaro.exe, vontaro-check.exe when built, the user's
; guide Vontaro.html and LICENSE.txt (packaging/make-package.sh stages and signs them).
; UTF8_CODE_PAGE says that Vontaro.exe runs in the UTF-8 code page where Windows offers it, so
; that it keeps directory names beyond the system's ANSI code page.
;
; It writes the program directory, the locator file Vontaro.ini in the Windows directory, the
; shortcuts and the uninstall entry, and nothing else. A database already in the program
; directory is never replaced. The locator file is the machine's, so there is one installation:
; setup in another directory moves it there.
;
; Exit codes of setup: 0 installed (or the options printed), 1 cancelled by the user, 2 the
; directory cannot be used, 3 Vontaro is running and was not closed, 4 a newer version is
; installed, 5 a file could not be written. Of the uninstaller, run as Uninstall.exe /S _?=DIR so
; that it is waited for: 0 removed, 1 cancelled, 3 Vontaro is running and was not closed.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include WinVer.nsh
!include Sections.nsh

!ifndef VERSION | PROGRAMS | SOURCE | OUTFILE
    !error "define VERSION, PROGRAMS, SOURCE and OUTFILE (see packaging/make-package.sh)"
!endif

!define PRODUCT "Vontaro"
!define PUBLISHER "The Vontaro project"
!define COPYRIGHT "Copyright (c) 2026 ${PUBLISHER}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vontaro"
!define LOCATOR "$WINDIR\Vontaro.ini"
!define DATABASE "Vontaro.cfg"
!define GUIDE "Vontaro.html"
!define SAMPLE "${SOURCE}/examples/Vontaro.cfg"
; Where setup keeps the locator file of another copy of Vontaro that it replaced, byte for byte,
; for the uninstaller to put back.
!define REPLACED_LOCATOR "Vontaro.ini.replaced"
!define MAIN_WINDOW_CLASS "VontaroMainWindow"

!define EXIT_UNUSABLE_DIRECTORY 2
!define EXIT_RUNNING 3
!define EXIT_NEWER_INSTALLED 4
!define EXIT_WRITE_FAILED 5

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "C:\Vontaro"
; An upgrade offers the directory of the installation it replaces.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
; The uninstaller is written from this program and would say the same; finish-uninstaller.sh
; describes it as the uninstaller (a shorter text fits the same place) and signs it.
VIAddVersionKey "FileDescription" "${PRODUCT} setup program"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${COPYRIGHT}"
!uninstfinalize '"${SOURCE}/packaging/finish-uninstaller.sh" "%1"'

!define MUI_ICON "${SOURCE}/src/win32/resources/Vontaro.ico"
!define MUI_UNICON "${SOURCE}/src/win32/resources/Vontaro.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

Var OldDir ; the program directory of the installation found, if any
Var OldVersion
Var AllowDowngrade
Var Moving ; 1 when the installation moves from OldDir to INSTDIR
Var Closed ; 1 when setup closed a running Vontaro, which it then starts again
Var Started
Var Candidate ; the directory as given, before NSIS makes it a path

!define MUI_WELCOMEPAGE_TEXT "This installs ${PRODUCT} ${VERSION}, the start-up utility, for all \
    users of this computer.$\r$\n$\r$\nVontaro finds its program directory through the file \
    Vontaro.ini in the Windows directory, which setup writes. A database that is already in \
    the program directory is kept as it is.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${PROGRAMS}/LICENSE.txt"
!define MUI_DIRECTORYPAGE_TEXT_TOP "Vontaro.exe, its database Vontaro.cfg and its user's guide \
    Vontaro.html live in this directory. Any directory on a drive of this computer will do; its \
    full path goes into Vontaro.ini. An installation in another directory moves here, with its \
    database."
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "${PRODUCT} is installed in $INSTDIR.$\r$\n$\r$\nStart it from the \
    Start menu. Its Main menu's Configure command opens the database in Notepad; the sample \
    database shows your changes as you save them. Help opens the user's guide."
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Vontaro"
!define MUI_FINISHPAGE_RUN_FUNCTION StartVontaro
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Open the user's guide"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION OpenGuide
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

!include "${SOURCE}/packaging/Locator.nsh"
!insertmacro LocatorItemFunction ""
!insertmacro LocatorTextFunction ""
!insertmacro LocatorTextFunction "un."
!insertmacro LocatorDirectoryFunction ""
!insertmacro LocatorDirectoryFunction "un."

; Sets $0 to 1 when two files hold the same bytes, else to 0. Push the two paths.
!macro SameBytesFunction prefix
Function ${prefix}SameBytes
    Exch $1
    Exch
    Exch $2
    Push $3
    Push $4
    Push $5
    Push $6
    StrCpy $0 0
    ClearErrors
    FileOpen $3 $1 r
    FileOpen $4 $2 r
    ${IfNot} ${Errors}
        FileSeek $3 0 END $5
        FileSeek $4 0 END $6
        ${If} $5 == $6
            FileSeek $3 0 SET
            FileSeek $4 0 SET
            StrCpy $0 1
            ${Do}
                ClearErrors
                FileReadByte $3 $5
                ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
                FileReadByte $4 $6
                ${If} $5 != $6
                    StrCpy $0 0
                    ${ExitDo}
                ${EndIf}
            ${Loop}
        ${EndIf}
    ${EndIf}
    FileClose $3
    FileClose $4
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
FunctionEnd
!macroend
!insertmacro SameBytesFunction ""
!insertmacro SameBytesFunction "un."

; Sets result to path when the program there is in use: Windows runs it, or a program has it
; open, so that it cannot be opened for writing.
!macro InUse path result
    ${If} ${FileExists} "${path}"
        System::Call 'kernel32::CreateFileW(w "${path}", i 0x40000000, i 0, p 0, i 3, i 0, p 0) p .r3'
        ${If} $3 == -1
            StrCpy ${result} "${path}"
        ${Else}
            System::Call 'kernel32::CloseHandle(p r3)'
        ${EndIf}
    ${EndIf}
!macroend

; Ends every Vontaro that runs from the directory on the stack, after asking (silent: without),
; through its main window as its Exit command would, and makes sure that none of the programs
; there is in use. Pops 1 when they are free, 0 when the user said no or one is still in use,
; and sets Closed when it closed one.
!macro CloseRunningFunction prefix
Function ${prefix}CloseRunning
    Exch $0 ; the directory
    Push $1 ; window
    Push $2 ; process id
    Push $3 ; process
    Push $4 ; its program
    Push $5
    Push $6 ; 1 once the user agreed
    StrCpy $6 0
    StrCpy $1 0
    ${Do}
        FindWindow $1 "${MAIN_WINDOW_CLASS}" "" "" $1
        ${IfThen} $1 == 0 ${|} ${ExitDo} ${|}
        System::Call 'user32::GetWindowThreadProcessId(p r1, *i 0 r2)'
        ; SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION
        System::Call 'kernel32::OpenProcess(i 0x101000, i 0, i r2) p .r3'
        ${If} $3 != 0
            StrCpy $4 ""
            System::Call 'kernel32::QueryFullProcessImageNameW(p r3, i 0, w .r4, *i ${NSIS_MAX_STRLEN})'
            ${If} $4 == "$0\Vontaro.exe"
                ${If} $6 == 0
                    MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "Vontaro is running from $0.$\r$\n\
                        $\r$\nSetup closes it to go on, as its Exit command would, and starts it \
                        again when it is done." /SD IDOK IDOK agreed
                    System::Call 'kernel32::CloseHandle(p r3)'
                    Goto refused
                agreed:
                    StrCpy $6 1
                ${EndIf}
                DetailPrint "Closing Vontaro, which runs from $0"
                System::Call 'user32::PostMessageW(p r1, i 0x10, p 0, p 0)' ; WM_CLOSE
                System::Call 'kernel32::WaitForSingleObject(p r3, i 10000) i .r5'
                StrCpy $Closed 1
                ; Its windows went with it: the search starts afresh.
                StrCpy $1 0
            ${EndIf}
            System::Call 'kernel32::CloseHandle(p r3)'
        ${EndIf}
    ${Loop}
    ; A Vontaro that shows a warning before its window, or a running checker, has no window to
    ; close.
    ${Do}
        StrCpy $5 ""
        !insertmacro InUse "$0\vontaro-check.exe" $5
        !insertmacro InUse "$0\Vontaro.exe" $5
        ${IfThen} $5 == "" ${|} ${ExitDo} ${|}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$5 is in use, by a Vontaro that shows a \
            message or by another program.$\r$\n$\r$\nClose it, then choose Retry." \
            /SD IDCANCEL IDRETRY retry
        Goto refused
    retry:
    ${Loop}
    StrCpy $0 1
    Goto done
refused:
    StrCpy $0 0
done:
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd
!macroend
!insertmacro CloseRunningFunction ""
!insertmacro CloseRunningFunction "un."

; Starts a program or opens a document as the user who is logged on, through the desktop's own
; shell: setup runs as an administrator, and whatever it started directly would too, including
; every program that Vontaro then starts.
!macro ShellOpen path
    Exec '"$WINDIR\explorer.exe" "${path}"'
!macroend

Function StartVontaro
    !insertmacro ShellOpen "$INSTDIR\Vontaro.exe"
    StrCpy $Started 1
FunctionEnd

Function OpenGuide
    !insertmacro ShellOpen "$INSTDIR\${GUIDE}"
FunctionEnd

!macro OptionsLine text
    StrCpy $0 "$0${text}$\r$\n"
!macroend

; The options, on the console that started setup or where its output goes, else in a box.
Function PrintOptions
    StrCpy $0 ""
    !insertmacro OptionsLine "${PRODUCT} ${VERSION} setup"
    !insertmacro OptionsLine ""
    !insertmacro OptionsLine "Vontaro-${VERSION}-setup.exe [/S] [/DOWNGRADE] [/D=DIRECTORY]"
    !insertmacro OptionsLine ""
    !insertmacro OptionsLine "  /S            silent: no questions; the exit code tells how it went"
    !insertmacro OptionsLine "  /DOWNGRADE    replace a newer version that is installed"
    !insertmacro OptionsLine "  /D=DIRECTORY  the program directory, a full path on a drive of this"
    !insertmacro OptionsLine "                computer (C:\Vontaro, or that of the installation found);"
    !insertmacro OptionsLine "                last on the line, with or without double quotes"
    !insertmacro OptionsLine "  /?            this text"
    !insertmacro OptionsLine ""
    !insertmacro OptionsLine "Exit codes: 0 installed, 1 cancelled, 2 the directory cannot be used,"
    !insertmacro OptionsLine "3 Vontaro is running and was not closed, 4 a newer version is installed,"
    !insertmacro OptionsLine "5 a file could not be written. Exit codes 2, 3 and 4 change nothing."
    StrLen $1 $0
    System::Call 'kernel32::GetStdHandle(i -11) p .r2'
    System::Call 'kernel32::GetFileType(p r2) i .r3'
    ${If} $3 == 0
        System::Call 'kernel32::AttachConsole(i -1) i .r3'
        ${If} $3 != 0
            System::Call 'kernel32::CreateFileW(w "CONOUT$$", i 0x40000000, i 2, p 0, i 3, i 0, p 0) p .r2'
        ${Else}
            StrCpy $2 -1
        ${EndIf}
    ${EndIf}
    ${If} $2 == -1
    ${OrIf} $2 == 0
        MessageBox MB_OK $0
    ${Else}
        System::Call 'kernel32::WriteFile(p r2, m r0, i r1, *i 0, p 0)'
    ${EndIf}
FunctionEnd

; The directory given after /D=, as the command line has it, into Candidate: NSIS takes only an
; unquoted full path and otherwise falls back to the default without a word.
Function TakeDirectoryOption
    StrCpy $Candidate $INSTDIR
    System::Call 'kernel32::GetCommandLineW() w .r0'
    ${WordFindS} $0 " /D=" "+1}" $1
    ${If} $1 != $0
        StrCpy $2 $1 1
        StrCpy $3 $1 "" -1
        StrLen $4 $1
        ${If} $2 == '"'
        ${AndIf} $3 == '"'
        ${AndIf} $4 >= 2
            StrCpy $1 $1 -1 1
        ${EndIf}
        StrCpy $Candidate $1
        StrCpy $INSTDIR $1
    ${EndIf}
FunctionEnd

; Why the directory in R9 cannot be the program directory, in $0; empty when it can, and INSTDIR
; is then its full path without a final backslash. INSTDIR itself cannot be checked: NSIS drops
; the characters that no path may hold from whatever is put into it. Vontaro makes the
; locator's directory current by its drive letter, so it must be on a drive of this computer,
; never a network path \\server\share.
Function CheckDirectory
    StrCpy $0 ""
    StrCpy $1 $R9 3
    StrCpy $2 $R9 2 1
    System::Call 'kernel32::GetDriveTypeW(w r1) i .r3'
    ${If} $2 != ":\"
        StrCpy $0 "$R9 is not a full path with its drive, such as D:\Tools\Vontaro."
        Return
    ${EndIf}
    ; DRIVE_REMOVABLE, DRIVE_FIXED, DRIVE_RAMDISK
    ${If} $3 != 2
    ${AndIf} $3 != 3
    ${AndIf} $3 != 6
        StrCpy $0 "$1 is not a drive of this computer: Vontaro needs a directory on a local drive."
        Return
    ${EndIf}
    StrCpy $1 $R9 "" 2
    StrLen $2 $1
    ${ForEach} $3 0 $2 + 1
        StrCpy $4 $1 1 $3
        ${ForEach} $5 0 9 + 1
            StrCpy $6 '*?"<>|:$\t$\r$\n' 1 $5
            ${If} $4 == $6
            ${AndIf} $4 != ""
                StrCpy $0 "$R9 holds a character that no directory name may hold."
                Return
            ${EndIf}
        ${Next}
    ${Next}
    System::Call 'kernel32::GetFullPathNameW(w "$R9", i ${NSIS_MAX_STRLEN}, w .r1, p 0) i .r2'
    ${If} $2 == 0
        StrCpy $0 "$R9 is not a usable path."
        Return
    ${EndIf}
    ${Do}
        StrCpy $2 $1 "" -1
        ${IfThen} $2 != "\" ${|} ${ExitDo} ${|}
        StrCpy $1 $1 -1
    ${Loop}
    StrLen $2 $1
    ${If} $2 <= 2
        StrCpy $0 "$1\ is the root of a drive: Vontaro needs a directory of its own."
        Return
    ${EndIf}
    StrCpy $INSTDIR $1
    ; WC_NO_BEST_FIT_CHARS: a character that the code page lacks counts as lacking, not as its
    ; look-alike.
    System::Call 'kernel32::WideCharToMultiByte(i 0, i 0x400, w "$INSTDIR", i -1, p 0, i 0, p 0, *i 0 r2)'
    ${If} $2 != 0
        !ifdef UTF8_CODE_PAGE
            ${IfThen} ${AtLeastBuild} 18362 ${|} Return ${|}
        !endif
        StrCpy $0 "$INSTDIR holds characters beyond this Windows' code page, which Vontaro \
            cannot read back from Vontaro.ini here. Choose a name without them."
    ${EndIf}
FunctionEnd

Function DirectoryLeave
    StrCpy $R9 $INSTDIR
    Call CheckDirectory
    ${If} $0 != ""
        MessageBox MB_OK|MB_ICONEXCLAMATION $0
        Abort
    ${EndIf}
FunctionEnd

; The installation that the uninstall entry names, if its program directory is still there.
Function FindInstallation
    ReadRegStr $OldDir HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $OldVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $OldDir == ""
        Return
    ${EndIf}
    ${IfNot} ${FileExists} "$OldDir\Vontaro.exe"
    ${AndIfNot} ${FileExists} "$OldDir\Uninstall.exe"
        StrCpy $OldDir ""
    ${EndIf}
FunctionEnd

Function .onInit
    SetShellVarContext all
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/?" $R1
    ${IfNot} ${Errors}
        Call PrintOptions
        SetErrorLevel 0
        Quit
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/DOWNGRADE" $R1
    ${IfNot} ${Errors}
        StrCpy $AllowDowngrade 1
    ${EndIf}
    Call TakeDirectoryOption
    Call FindInstallation
    ${If} $OldDir != ""
    ${AndIf} $AllowDowngrade != 1
        ${VersionCompare} $OldVersion ${VERSION} $R1
        ${If} $R1 == 1
            MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "${PRODUCT} $OldVersion is \
                installed in $OldDir, a newer version than ${VERSION}.$\r$\n$\r$\nReplace it \
                with the older version?" /SD IDNO IDYES downgrade
            SetErrorLevel ${EXIT_NEWER_INSTALLED}
            Quit
        downgrade:
        ${EndIf}
    ${EndIf}
    Call KeepDesktopShortcut
    ${If} ${Silent}
        StrCpy $R9 $Candidate
        Call CheckDirectory
        ${If} $0 != ""
            SetErrorLevel ${EXIT_UNUSABLE_DIRECTORY}
            Quit
        ${EndIf}
    ${EndIf}
FunctionEnd

Function .onInstFailed
    GetErrorLevel $0
    ${If} $0 == -1
    ${OrIf} $0 == 0
        SetErrorLevel ${EXIT_WRITE_FAILED}
    ${EndIf}
FunctionEnd

Function .onInstSuccess
    ; After the finish page, whose box decides when it was shown.
    ${If} ${Silent}
    ${AndIf} $Closed == 1
    ${AndIf} $Started != 1
        Call StartVontaro
    ${EndIf}
FunctionEnd

; Stops the installation, with an exit code, before anything was written or after a failure.
!macro Fail code text
    DetailPrint "${text}"
    SetErrorLevel ${code}
    Abort "${text}"
!macroend

; Copies a file, replacing what is there; sets the error flag when it cannot.
!macro CopyFile from to
    ClearErrors
    System::Call 'kernel32::CopyFileW(w "${from}", w "${to}", i 0) i .r9'
    ${IfThen} $9 == 0 ${|} SetErrors ${|}
!macroend

; The locator file names INSTDIR, in ANSI as the first releases wrote it when the name is
; ASCII, else in UTF-16 with its byte-order mark, which Vontaro converts to its code page.
Function WriteLocator
    Push $INSTDIR
    Call LocatorItem
    Pop $1
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w "$INSTDIR", i -1, p 0, i 0, p 0, p 0) i .r2'
    StrLen $3 $INSTDIR
    IntOp $3 $3 + 1
    ClearErrors
    FileOpen $0 "${LOCATOR}" w
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "Could not write ${LOCATOR}." /SD IDOK
        !insertmacro Fail ${EXIT_WRITE_FAILED} "Could not write ${LOCATOR}"
    ${EndIf}
    ${If} $2 == $3
        FileWrite $0 "[Path]$\r$\n$1$\r$\n"
    ${Else}
        FileWriteUTF16LE /BOM $0 "[Path]$\r$\n$1$\r$\n"
    ${EndIf}
    FileClose $0
    DetailPrint "Wrote ${LOCATOR}: [Path] $1"
FunctionEnd

; Another copy of Vontaro (one unpacked from the zip, say) that the locator file names: the user
; decides whether this installation takes its place; silent setup takes it. Its locator file is
; kept for the uninstaller, which puts it back. Sets $0 to 1 when the locator is to be written.
Function TakeOverLocator
    StrCpy $0 1
    Push "${LOCATOR}"
    Call LocatorDirectory
    Pop $1
    StrCpy $2 $1
    ${Do}
        StrCpy $3 $2 "" -1
        ${IfThen} $3 != "\" ${|} ${ExitDo} ${|}
        StrCpy $2 $2 -1
    ${Loop}
    ${If} $2 == ""
    ${OrIf} $2 == $INSTDIR
    ${OrIf} $2 == $OldDir
    ${OrIfNot} ${FileExists} "$2\Vontaro.exe"
        Return
    ${EndIf}
    MessageBox MB_YESNO|MB_ICONQUESTION "Vontaro.ini in the Windows directory names another \
        copy of Vontaro, in $1. There is one Vontaro.ini for the whole computer, so one copy \
        is used at a time.$\r$\n$\r$\nUse this installation instead? Uninstalling it puts the \
        other copy back." /SD IDYES IDYES replace
    DetailPrint "Left ${LOCATOR} as it is: it names the copy in $1"
    StrCpy $0 0
    Return
replace:
    !insertmacro CopyFile "${LOCATOR}" "$INSTDIR\${REPLACED_LOCATOR}"
    ${If} ${Errors}
        !insertmacro Fail ${EXIT_WRITE_FAILED} "Could not keep ${LOCATOR} in $INSTDIR"
    ${EndIf}
    DetailPrint "Replaced ${LOCATOR}, which named $1; it is kept as \
        $INSTDIR\${REPLACED_LOCATOR}"
FunctionEnd

Section "Vontaro (required)" SecProgram
    SectionIn RO
    ${If} $OldDir != ""
    ${AndIf} $OldDir != $INSTDIR
        StrCpy $Moving 1
        Push $OldDir
        Call CloseRunning
        Pop $0
        ${If} $0 != 1
            !insertmacro Fail ${EXIT_RUNNING} "Vontaro is still running: nothing was changed"
        ${EndIf}
    ${EndIf}
    Push $INSTDIR
    Call CloseRunning
    Pop $0
    ${If} $0 != 1
        !insertmacro Fail ${EXIT_RUNNING} "Vontaro is still running: nothing was changed"
    ${EndIf}

    ${If} ${FileExists} "$INSTDIR\*.*"
        StrCpy $R0 "existed"
    ${Else}
        StrCpy $R0 "new"
    ${EndIf}
    SetOutPath "$INSTDIR"
    ; A directory made here would inherit the rights of its parent, and under C:\ those let
    ; every user change what is in it: a planted Vontaro.exe or DLL would then run for whoever
    ; starts Vontaro, administrators included. So SYSTEM and the administrators may change it,
    ; the users only read it. A directory that was there is the owner's: its rights stay.
    ${If} $R0 == "new"
        nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$INSTDIR" /inheritance:r /grant:r \
            *S-1-5-18:(OI)(CI)F *S-1-5-32-544:(OI)(CI)F *S-1-5-32-545:(OI)(CI)RX'
        Pop $0
        ${If} $0 != 0
            DetailPrint "Could not restrict the rights on $INSTDIR (icacls: $0)"
        ${EndIf}
    ${EndIf}
    File "${PROGRAMS}/Vontaro.exe"
    !if /FileExists "${PROGRAMS}/vontaro-check.exe"
        File "${PROGRAMS}/vontaro-check.exe"
    !endif
    File "${PROGRAMS}/${GUIDE}"

    InitPluginsDir
    File "/oname=$PLUGINSDIR\sample.cfg" "${SAMPLE}"
    ${If} ${FileExists} "$INSTDIR\${DATABASE}"
        DetailPrint "Kept the database $INSTDIR\${DATABASE} as it is"
    ${ElseIf} $Moving == 1
    ${AndIf} ${FileExists} "$OldDir\${DATABASE}"
        !insertmacro CopyFile "$OldDir\${DATABASE}" "$INSTDIR\${DATABASE}"
        ${If} ${Errors}
            !insertmacro Fail ${EXIT_WRITE_FAILED} "Could not copy $OldDir\${DATABASE}"
        ${EndIf}
        Delete "$OldDir\${DATABASE}"
        DetailPrint "Moved the database $OldDir\${DATABASE} here"
    ${Else}
        File "/oname=${DATABASE}" "${SAMPLE}"
    ${EndIf}
    ; Configure opens the database in Notepad, started by whoever uses Vontaro: the machine's
    ; users may change that one file (S-1-5-32-545 is the group Users in every language).
    nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$INSTDIR\${DATABASE}" /grant *S-1-5-32-545:M'
    Pop $0
    ${If} $0 != 0
        DetailPrint "Could not let the users change $INSTDIR\${DATABASE} (icacls: $0)"
    ${EndIf}

    ${If} $Moving == 1
    ${AndIf} ${FileExists} "$OldDir\${REPLACED_LOCATOR}"
    ${AndIfNot} ${FileExists} "$INSTDIR\${REPLACED_LOCATOR}"
        !insertmacro CopyFile "$OldDir\${REPLACED_LOCATOR}" "$INSTDIR\${REPLACED_LOCATOR}"
    ${EndIf}
    Call TakeOverLocator
    ${If} $0 == 1
        Call WriteLocator
    ${EndIf}

    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Vontaro.exe"
    ; The desktop section makes it again when it is chosen.
    Delete "$DESKTOP\${PRODUCT}.lnk"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Vontaro.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "HelpLink" "$INSTDIR\${GUIDE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    ; Run where it is, the uninstaller is waited for and its exit code is its own.
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

    ; What the installation leaves where it was: nothing but the user's own files.
    ${If} $Moving == 1
        Delete "$OldDir\Vontaro.exe"
        Delete "$OldDir\vontaro-check.exe"
        Delete "$OldDir\${GUIDE}"
        Delete "$OldDir\${REPLACED_LOCATOR}"
        Delete "$OldDir\Uninstall.exe"
        ${If} ${FileExists} "$OldDir\${DATABASE}"
            Push "$OldDir\${DATABASE}"
            Push "$PLUGINSDIR\sample.cfg"
            Call SameBytes
            ${If} $0 == 1
                Delete "$OldDir\${DATABASE}"
            ${EndIf}
        ${EndIf}
        RMDir "$OldDir"
        ${If} ${FileExists} "$OldDir\*.*"
            DetailPrint "Left $OldDir: it holds files that setup did not put there"
        ${EndIf}
    ${EndIf}
SectionEnd

Section /o "Desktop shortcut" SecDesktop
    SetOutPath "$INSTDIR"
    CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\Vontaro.exe"
SectionEnd

; An upgrade keeps the desktop shortcut that there is.
Function KeepDesktopShortcut
    ${If} ${FileExists} "$DESKTOP\${PRODUCT}.lnk"
        !insertmacro SelectSection ${SecDesktop}
    ${EndIf}
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

Section "Uninstall"
    Push $INSTDIR
    Call un.CloseRunning
    Pop $0
    ${If} $0 != 1
        DetailPrint "Vontaro is still running: nothing was removed"
        SetErrorLevel ${EXIT_RUNNING}
        Abort "Vontaro is still running: nothing was removed"
    ${EndIf}

    ; An uninstaller of an installation that has moved on takes only its own files: the
    ; shortcuts, the entry and the locator file are the live installation's.
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $1 == $INSTDIR
        StrCpy $R1 1
    ${Else}
        StrCpy $R1 0
    ${EndIf}

    Delete "$INSTDIR\Vontaro.exe"
    Delete "$INSTDIR\vontaro-check.exe"
    Delete "$INSTDIR\${GUIDE}"
    ${If} $R1 == 1
        Delete "$SMPROGRAMS\${PRODUCT}.lnk"
        Delete "$DESKTOP\${PRODUCT}.lnk"
    ${EndIf}

    ; The sample travels in the uninstaller, so that an untouched database can go and an
    ; edited one stays.
    InitPluginsDir
    SetOutPath "$PLUGINSDIR"
    File "/oname=sample.cfg" "${SAMPLE}"
    ${If} ${FileExists} "$INSTDIR\${DATABASE}"
        Push "$INSTDIR\${DATABASE}"
        Push "$PLUGINSDIR\sample.cfg"
        Call un.SameBytes
        ${If} $0 == 1
            Delete "$INSTDIR\${DATABASE}"
        ${Else}
            DetailPrint "Kept $INSTDIR\${DATABASE}: it differs from the sample"
            MessageBox MB_OK|MB_ICONINFORMATION "Your database $INSTDIR\${DATABASE} differs \
                from the sample, so it was kept. Delete it yourself when you no longer need \
                it." /SD IDOK
        ${EndIf}
    ${EndIf}

    ; The locator file goes when it names this directory, or gets back what another copy had
    ; in it before setup, if that copy is still there. One that names anything else stays.
    Push "${LOCATOR}"
    Call un.LocatorDirectory
    Pop $2
    ${If} $2 == "$INSTDIR\"
    ${OrIf} $2 == $INSTDIR
        StrCpy $3 ""
        ${If} ${FileExists} "$INSTDIR\${REPLACED_LOCATOR}"
            Push "$INSTDIR\${REPLACED_LOCATOR}"
            Call un.LocatorDirectory
            Pop $3
        ${EndIf}
        ${If} $3 != ""
        ${AndIf} ${FileExists} "$3\Vontaro.exe"
            ClearErrors
            System::Call 'kernel32::CopyFileW(w "$INSTDIR\${REPLACED_LOCATOR}", w "${LOCATOR}", i 0) i .r4'
            DetailPrint "Put back ${LOCATOR} as it was, naming $3"
        ${Else}
            Delete "${LOCATOR}"
        ${EndIf}
    ${ElseIf} ${FileExists} "${LOCATOR}"
        DetailPrint "Kept ${LOCATOR}: it names another program directory"
    ${EndIf}
    Delete "$INSTDIR\${REPLACED_LOCATOR}"

    ${If} $R1 == 1
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${EndIf}
    ; Last, so that whoever waits for the uninstaller can take its disappearance as the end.
    ; Run where it is (_?=), it cannot delete itself, but Windows lets it move out of the way.
    Delete "$INSTDIR\Uninstall.exe"
    ${If} ${FileExists} "$INSTDIR\Uninstall.exe"
        GetTempFileName $0
        Delete $0
        Rename "$INSTDIR\Uninstall.exe" $0
        Delete /REBOOTOK $0
    ${EndIf}
    SetOutPath "$TEMP"
    ; Only when empty: files of the user's own, such as other databases, stay with it.
    RMDir "$INSTDIR"
SectionEnd
