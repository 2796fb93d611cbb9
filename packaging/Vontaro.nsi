; The Vontaro setup program: a 32-bit installer for all users of the machine, or for the user
; who runs it.
;
; makensis -DVERSION=1.2.0 -DPROGRAMS=<staged files> -DSOURCE=<repository> -DOUTFILE=<setup.exe>
;          [-DUTF8_CODE_PAGE] Vontaro.nsi
;
; PROGRAMS holds what setup installs: Vontaro.exe, vontaro-check.exe when built, the user's
; guide Vontaro.html and LICENSE.txt (packaging/make-package.sh stages and signs them).
; UTF8_CODE_PAGE says that Vontaro.exe runs in the UTF-8 code page where Windows offers it, so
; that it keeps directory names beyond the system's ANSI code page.
;
; It writes the program directory, the locator file Vontaro.ini, the shortcuts and the uninstall
; entry, and nothing else. For all users (an administrator's default) the locator file is the
; Windows directory's, the entry HKLM's and only administrators may change the database unless
; told otherwise (/EDITORS=users); for one user (/CURRENTUSER, a user's default) the program
; directory is under %LOCALAPPDATA%\Programs, the locator file %APPDATA%\Vontaro\Vontaro.ini and
; the entry HKCU's, and setup needs no elevation. A database already in the program directory is
; never replaced. There is one locator file of each kind, so one installation of each: setup in
; another directory moves it there.
;
; Exit codes of setup: 0 installed (or the options printed), 1 cancelled by the user, 2 the
; directory or an option cannot be used, 3 Vontaro is running and was not closed, 4 a newer
; version is installed, 5 a file could not be written. Of the uninstaller, run as
; Uninstall.exe /S _?=DIR so that it is waited for: 0 removed, 1 cancelled, 3 Vontaro is running
; and was not closed.

Unicode true
SetCompressor /SOLID lzma
; An administrator is asked to elevate and installs for all users; any other user installs for
; themselves without being asked.
RequestExecutionLevel highest
ManifestDPIAware true
; A file that cannot be written may be skipped (Ignore; silent setup always skips), which sets the
; error flag: InstallFile turns it into a failure, so that setup never reports what it did not do.
AllowSkipFiles on

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include WinVer.nsh
!include Sections.nsh
!include nsDialogs.nsh

!ifndef VERSION | PROGRAMS | SOURCE | OUTFILE
    !error "define VERSION, PROGRAMS, SOURCE and OUTFILE (see packaging/make-package.sh)"
!endif

!define PRODUCT "Vontaro"
!define PUBLISHER "The Vontaro project"
!define COPYRIGHT "Copyright (c) 2026 ${PUBLISHER}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vontaro"
!define MACHINE_LOCATOR "$WINDIR\Vontaro.ini"
!define USER_LOCATOR_DIR "$APPDATA\Vontaro"
!define URL_INFO_ABOUT "https://github.com/vontaro/vontaro"
!define DATABASE "Vontaro.cfg"
!define GUIDE "Vontaro.html"
!define SAMPLE "${PROGRAMS}/Vontaro.cfg"
; Where setup keeps the locator file of another copy of Vontaro that it replaced, byte for byte,
; for the uninstaller to put back.
!define REPLACED_LOCATOR "Vontaro.ini.replaced"
!define MAIN_WINDOW_CLASS "VontaroMainWindow"

!define EXIT_UNUSABLE_DIRECTORY 2
!define EXIT_RUNNING 3
!define EXIT_NEWER_INSTALLED 4
!define EXIT_WRITE_FAILED 5
; The longest program directory that Vontaro can use: every file in it must have a path that
; Windows' ANSI calls take, MAX_PATH (260) with the terminating null, and the longest name setup
; writes there is Vontaro.ini.replaced (20 characters, after a backslash).
!define MAX_DIRECTORY_LENGTH 238

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "C:\Vontaro"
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
!define MUI_UNABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

Var OldDir ; the program directory of the installation found, if any
Var OldVersion
Var AllowDowngrade
Var Moving ; 1 when the installation moves from OldDir to INSTDIR
Var Closed ; 1 when setup closed a running Vontaro, which it then starts again
Var Started
Var FreshDirectory ; 1 when INSTDIR held no Vontaro.exe before this setup
Var WroteSample ; 1 once setup wrote the sample database into INSTDIR
Var CopiedDatabase ; 1 once a move copied the database into INSTDIR; the old one goes on success
Var Candidate ; the directory as given, before NSIS makes it a path
Var AllUsers ; 1 for all users of the machine, 0 for the user who runs setup
Var IsAdmin
Var EveryoneEdits ; 1 when every user may change the database (all users only)
Var EditorsChosen ; 1 when /EDITORS= or its page said who changes the database
Var Locator ; the locator file that this installation writes
Var MadeFrom ; the outermost directory that setup made for INSTDIR, empty when it made none
Var LocatorLeft ; the directory that the locator file still names when the user kept it
Var UseFoundDatabase ; 1 when a move keeps the database that the new directory holds
Var WelcomeText
Var PlanText
Var FinishText
Var DirectoryGiven ; 1 when /D= named the directory
Var ModeAll ; the radio buttons of the pages that nsDialogs makes
Var ModeMine
Var EditorsAdmins
Var EditorsUsers

!define MUI_WELCOMEPAGE_TEXT "$WelcomeText"
!insertmacro MUI_PAGE_WELCOME
; The MIT licence asks nothing of whoever installs the program: the page informs, Next goes on.
!define MUI_PAGE_HEADER_TEXT "Licence"
!define MUI_PAGE_HEADER_SUBTEXT "The terms under which Vontaro is free software."
!define MUI_LICENSEPAGE_TEXT_TOP "Vontaro is free software under the MIT licence:"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "The licence asks nothing of you to install or use Vontaro. \
    Its text goes with the program, as LICENSE.txt in its directory."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${PROGRAMS}/LICENSE.txt"
Page custom ModePage ModeLeave
Page custom EditorsPage EditorsLeave
!define MUI_DIRECTORYPAGE_TEXT_TOP "Vontaro.exe, its database Vontaro.cfg and its user's guide \
    Vontaro.html live in this directory, whose full path goes into Vontaro.ini. An installation \
    in another directory moves here, with its database."
!define MUI_PAGE_CUSTOMFUNCTION_PRE DirectoryPre
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_COMPONENTSPAGE_TEXT_TOP "$PlanText"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
; The large text area keeps the last line of the text above the two boxes at any DPI.
!define MUI_FINISHPAGE_TEXT_LARGE
!define MUI_FINISHPAGE_TEXT "$FinishText"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishShow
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
; open, so that it cannot be opened for writing. Any other reason not to open it (a directory
; of that name, a read-only file) is no program in use: writing it fails later, as such.
!macro InUse path result
    ${If} ${FileExists} "${path}"
        System::Call 'kernel32::CreateFileW(w "${path}", i 0x40000000, i 0, p 0, i 3, i 0, p 0) p .r3 ?e'
        Pop $4
        ${If} $3 == -1
        ${AndIf} $4 == 32 ; ERROR_SHARING_VIOLATION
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
                    !if "${prefix}" == "un."
                        MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "Vontaro is running from \
                            $0.$\r$\n$\r$\nThe uninstaller closes it to go on, as its Exit \
                            command would." /SD IDOK IDOK agreed
                    !else
                        MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "Vontaro is running from \
                            $0.$\r$\n$\r$\nSetup closes it to go on, as its Exit command \
                            would, and starts it again when it is done." /SD IDOK IDOK agreed
                    !endif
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
    !insertmacro OptionsLine "Vontaro-${VERSION}-setup.exe [/S] [/ALLUSERS | /CURRENTUSER] [/EDITORS=users]"
    !insertmacro OptionsLine "                             [/DOWNGRADE] [/D=DIRECTORY]"
    !insertmacro OptionsLine ""
    !insertmacro OptionsLine "  /S              silent: the exit code tells how it went"
    !insertmacro OptionsLine "  /ALLUSERS       for all users (administrators' default)"
    !insertmacro OptionsLine "  /CURRENTUSER    for you only, without administrator rights"
    !insertmacro OptionsLine "  /EDITORS=users  every user may change the database, not just"
    !insertmacro OptionsLine "                  administrators (for all users)"
    !insertmacro OptionsLine "  /DOWNGRADE      replace a newer version"
    !insertmacro OptionsLine "  /D=DIRECTORY    the program directory, a full path on a local"
    !insertmacro OptionsLine "                  drive; last, the value or all of it may be quoted"
    !insertmacro OptionsLine "  /?              this text"
    !insertmacro OptionsLine ""
    !insertmacro OptionsLine "Exit codes: 0 installed, 1 cancelled, 2 the directory or an option cannot be used,"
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
; unquoted full path and otherwise falls back to the default without a word. The value may
; stand in double quotes (/D="C:\My Tools"), or the whole option may, as PowerShell and Python
; write an argument with blanks ("/D=C:\My Tools").
Function TakeDirectoryOption
    StrCpy $Candidate $INSTDIR
    StrCpy $DirectoryGiven 0
    System::Call 'kernel32::GetCommandLineW() w .r0'
    ${WordFindS} $0 ' "/D=' "+1}" $1
    ${If} $1 != $0
        StrCpy $1 '"$1'
    ${Else}
        ${WordFindS} $0 " /D=" "+1}" $1
        ${IfThen} $1 == $0 ${|} Return ${|}
    ${EndIf}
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
    StrCpy $DirectoryGiven 1
FunctionEnd

; The outermost directory of $R9 that does not exist yet, in $R8; empty when $R9 exists. $R7
; gets the innermost one that does, or the empty text.
Function MissingDirectories
    StrCpy $R8 ""
    StrCpy $R7 $R9
    ${Do}
        ${If} ${FileExists} "$R7\*.*"
        ${OrIf} ${FileExists} "$R7"
            Return
        ${EndIf}
        StrCpy $R8 $R7
        ${GetParent} $R7 $R7
        ${IfThen} $R7 == "" ${|} Return ${|}
    ${Loop}
FunctionEnd

; Removes $R9 and the parents that setup made up to $R8, each only when it is empty.
!macro RemoveMadeDirectoriesFunction prefix
Function ${prefix}RemoveMadeDirectories
    Push $R7
    Push $R6
    Push $R5
    StrCpy $R7 $R9
    ${Do}
        RMDir $R7
        ${IfThen} $R8 == "" ${|} ${ExitDo} ${|}
        ${If} $R7 == $R8
        ${OrIf} ${FileExists} "$R7\*.*"
            ${ExitDo}
        ${EndIf}
        ${GetParent} $R7 $R7
        StrLen $R5 $R7
        StrLen $R6 $R8
        ${IfThen} $R5 < $R6 ${|} ${ExitDo} ${|}
    ${Loop}
    Pop $R5
    Pop $R6
    Pop $R7
FunctionEnd
!macroend
!insertmacro RemoveMadeDirectoriesFunction ""
!insertmacro RemoveMadeDirectoriesFunction "un."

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
    ${If} $2 > ${MAX_DIRECTORY_LENGTH}
        StrCpy $0 "$1 is $2 characters long. Vontaro can use a directory of at most \
            ${MAX_DIRECTORY_LENGTH} characters: choose a shorter one."
        Return
    ${EndIf}
    ; Windows' own directories are the system's: a Vontaro.exe there would stand among them.
    StrLen $3 $WINDIR
    StrCpy $4 $1 $3
    StrCpy $5 $1 1 $3
    ${If} $4 == $WINDIR
        ${If} $5 == ""
        ${OrIf} $5 == "\"
            StrCpy $0 "$1 is Windows' own directory: choose a directory of Vontaro's own."
            Return
        ${EndIf}
    ${EndIf}
    StrCpy $R9 $1
    Call MissingDirectories
    ${If} ${FileExists} "$R7"
    ${AndIfNot} ${FileExists} "$R7\*.*"
        StrCpy $0 "$R7 is a file, not a directory: choose another directory."
        Return
    ${EndIf}
    ; Made and removed again, so that a directory that cannot be written is refused before
    ; anything is closed or written.
    ClearErrors
    CreateDirectory $1
    ; CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE: nothing stays behind.
    System::Call 'kernel32::CreateFileW(w "$1\~vontaro-setup.tmp", i 0x40000000, i 0, p 0, \
        i 1, i 0x04000100, p 0) p .r3 ?e'
    Pop $4
    ${If} $3 != -1
        System::Call 'kernel32::CloseHandle(p r3)'
    ${ElseIf} $4 != 80 ; ERROR_FILE_EXISTS: a file of that name was written there before
        StrCpy $0 "Setup cannot write to $1: choose a directory where you may create files."
    ${EndIf}
    Call RemoveMadeDirectories
    ${IfThen} $0 != "" ${|} Return ${|}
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

; A move into a directory that holds a database of its own: the wizard asks which one Vontaro
; goes on with; silent setup changes nothing (exit code 2), since either choice loses sight of a
; database. Sets $0 to the reason to refuse, empty when setup may go on.
Function ChooseDatabase
    StrCpy $0 ""
    StrCpy $UseFoundDatabase 0
    ${If} $OldDir == ""
    ${OrIf} $OldDir == $INSTDIR
    ${OrIfNot} ${FileExists} "$OldDir\${DATABASE}"
    ${OrIfNot} ${FileExists} "$INSTDIR\${DATABASE}"
        Return
    ${EndIf}
    Push "$OldDir\${DATABASE}"
    Push "$INSTDIR\${DATABASE}"
    Call SameBytes
    ${If} $0 == 1
        StrCpy $0 ""
        StrCpy $UseFoundDatabase 1
        Return
    ${EndIf}
    StrCpy $0 "$INSTDIR already holds a database ${DATABASE}, and the installation that moves \
        there has its own in $OldDir."
    ${IfThen} ${Silent} ${|} Return ${|}
    MessageBox MB_YESNO|MB_ICONQUESTION "$0$\r$\n$\r$\nUse the database that is in $INSTDIR? \
        The one in $OldDir then stays where it is.$\r$\n$\r$\nChoose No to pick another \
        directory." IDNO refuse
    StrCpy $0 ""
    StrCpy $UseFoundDatabase 1
    Return
refuse:
    StrCpy $0 "-"
FunctionEnd

; What the page before Install says about what setup is about to do.
Function DescribePlan
    StrCpy $R1 "Choose whether Vontaro gets a shortcut on the desktop too."
    ${If} $OldDir != ""
    ${AndIf} $OldDir != $INSTDIR
        StrCpy $R1 "$R1 Setup moves the installation in $OldDir here"
        ${If} $UseFoundDatabase == 1
            StrCpy $R1 "$R1 and uses the database that $INSTDIR holds."
        ${Else}
            StrCpy $R1 "$R1, with its database."
        ${EndIf}
    ${EndIf}
    Call OverridingLocator
    ${If} $R2 != ""
        StrCpy $R1 "$R1 Vontaro.ini in the Windows directory names $R2, and Vontaro reads that \
            file first: until it goes, Vontaro starts with the database there, not with this \
            installation's."
    ${EndIf}
    StrCpy $PlanText $R1
FunctionEnd

; For an installation for one user: the directory that the Windows directory's locator file
; names, in $R2, when it names another one than INSTDIR; Vontaro reads that file first.
Function OverridingLocator
    StrCpy $R2 ""
    ${IfThen} $AllUsers == 1 ${|} Return ${|}
    ${IfNot} ${FileExists} "${MACHINE_LOCATOR}"
        Return
    ${EndIf}
    Push "${MACHINE_LOCATOR}"
    Call LocatorDirectory
    Pop $R2
    ${If} $R2 == "$INSTDIR\"
    ${OrIf} $R2 == $INSTDIR
        StrCpy $R2 ""
    ${ElseIf} $R2 == ""
        StrCpy $R2 "no usable directory"
    ${EndIf}
FunctionEnd

Function DirectoryPre
    ; The directory follows the choice of users unless the command line named it.
    ${If} $DirectoryGiven != 1
        Call DefaultDirectory
    ${EndIf}
FunctionEnd

Function DirectoryLeave
    StrCpy $R9 $INSTDIR
    Call CheckDirectory
    ${If} $0 != ""
        MessageBox MB_OK|MB_ICONEXCLAMATION $0
        Abort
    ${EndIf}
    Call ChooseDatabase
    ${IfThen} $0 != "" ${|} Abort ${|}
    Call DescribePlan
FunctionEnd

; The installation that the uninstall entry of the chosen users names, if its program directory
; is still there.
Function FindInstallation
    ReadRegStr $OldDir SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $OldVersion SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $OldDir == ""
        Return
    ${EndIf}
    ${IfNot} ${FileExists} "$OldDir\Vontaro.exe"
    ${AndIfNot} ${FileExists} "$OldDir\Uninstall.exe"
        StrCpy $OldDir ""
    ${EndIf}
FunctionEnd

; The installation found, else the default of the chosen users.
Function DefaultDirectory
    ${If} $OldDir != ""
        StrCpy $INSTDIR $OldDir
    ${ElseIf} $AllUsers == 1
        StrCpy $INSTDIR "C:\Vontaro"
    ${Else}
        StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Vontaro"
    ${EndIf}
FunctionEnd

; Sets the shell folders, the registry root, the locator file and the installation found for
; the chosen users, and what the welcome page says.
Function ApplyMode
    ${If} $AllUsers == 1
        SetShellVarContext all
        StrCpy $Locator "${MACHINE_LOCATOR}"
    ${Else}
        SetShellVarContext current
        StrCpy $Locator "${USER_LOCATOR_DIR}\Vontaro.ini"
        StrCpy $EveryoneEdits 0
    ${EndIf}
    Call FindInstallation
    ; An update keeps who changes the database, as the installation found recorded it.
    ${If} $AllUsers == 1
    ${AndIf} $EditorsChosen != 1
    ${AndIf} $OldDir != ""
        ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "Editors"
        ${If} $1 == "users"
            StrCpy $EveryoneEdits 1
        ${Else}
            StrCpy $EveryoneEdits 0
        ${EndIf}
    ${EndIf}
    ${If} $AllUsers == 1
        StrCpy $0 "for all users of this computer"
    ${Else}
        StrCpy $0 "for you only"
    ${EndIf}
    ${If} $OldDir == ""
        StrCpy $WelcomeText "This installs ${PRODUCT} ${VERSION}, the start-up utility, $0."
    ${ElseIf} $OldVersion == ${VERSION}
        StrCpy $WelcomeText "${PRODUCT} ${VERSION} is installed in $OldDir, $0; this installs \
            it again."
    ${Else}
        StrCpy $WelcomeText "${PRODUCT} $OldVersion is installed in $OldDir, $0; this updates \
            it to ${VERSION}."
    ${EndIf}
    StrCpy $WelcomeText "$WelcomeText$\r$\n$\r$\nVontaro finds its program directory through \
        the file Vontaro.ini, which setup writes. A database already in the program directory \
        is kept as it is.$\r$\n$\r$\n$_CLICK"
FunctionEnd

; Sets $0 to 1 when a newer version is installed and is to stay: silent setup keeps it unless
; /DOWNGRADE; the wizard asks.
Function KeepNewer
    StrCpy $0 0
    ${If} $OldDir == ""
    ${OrIf} $AllowDowngrade == 1
        Return
    ${EndIf}
    ${VersionCompare} $OldVersion ${VERSION} $1
    ${If} $1 == 1
        MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "${PRODUCT} $OldVersion is \
            installed in $OldDir, a newer version than ${VERSION}.$\r$\n$\r$\nReplace it \
            with the older version?" /SD IDNO IDYES downgrade
        StrCpy $0 1
    downgrade:
    ${EndIf}
FunctionEnd

Function ModePage
    !insertmacro MUI_HEADER_TEXT "Choose users" "Choose for whom Vontaro is installed."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateRadioButton} 0 0 100% 12u "Install for &all users of this computer"
    Pop $ModeAll
    ${NSD_CreateLabel} 12u 14u -12u 28u "In a directory of your choice, C:\Vontaro unless you \
        choose another. Vontaro.ini goes into the Windows directory. Needs an administrator."
    Pop $0
    ${NSD_CreateRadioButton} 0 48u 100% 12u "Install for &me only"
    Pop $ModeMine
    ${NSD_CreateLabel} 12u 62u -12u 28u "In %LOCALAPPDATA%\Programs\Vontaro unless you choose \
        another directory; Vontaro.ini goes into %APPDATA%\Vontaro. Needs no administrator."
    Pop $0
    ${If} $AllUsers == 1
        ${NSD_Check} $ModeAll
    ${Else}
        ${NSD_Check} $ModeMine
    ${EndIf}
    ${If} $IsAdmin != 1
        EnableWindow $ModeAll 0
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function ModeLeave
    ${NSD_GetState} $ModeAll $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $1 1
    ${Else}
        StrCpy $1 0
    ${EndIf}
    ${If} $1 != $AllUsers
        StrCpy $AllUsers $1
        Call ApplyMode
        Call KeepNewer
        ${IfThen} $0 == 1 ${|} Abort ${|}
    ${EndIf}
FunctionEnd

Function EditorsPage
    ${IfThen} $AllUsers != 1 ${|} Abort ${|}
    !insertmacro MUI_HEADER_TEXT "Choose who changes the buttons" \
        "The database Vontaro.cfg says what each button starts."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 30u "Every user of this computer starts what the one database \
        names. Whoever may change it decides what runs when another user, or an administrator, \
        presses a button."
    Pop $0
    ${NSD_CreateRadioButton} 0 36u 100% 12u "A&dministrators only (recommended)"
    Pop $EditorsAdmins
    ${NSD_CreateRadioButton} 0 52u 100% 12u "&Every user of this computer"
    Pop $EditorsUsers
    ${NSD_CreateLabel} 12u 66u -12u 40u "Choose this only if you trust every user of this \
        computer: any of them can then make the buttons start a program of their choosing, for \
        everyone who uses Vontaro here."
    Pop $0
    ${If} $EveryoneEdits == 1
        ${NSD_Check} $EditorsUsers
    ${Else}
        ${NSD_Check} $EditorsAdmins
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function EditorsLeave
    StrCpy $EditorsChosen 1
    ${NSD_GetState} $EditorsUsers $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $EveryoneEdits 1
    ${Else}
        StrCpy $EveryoneEdits 0
    ${EndIf}
FunctionEnd

; Ends setup before the wizard with an exit code that changes nothing.
!macro Refuse code text
    MessageBox MB_OK|MB_ICONEXCLAMATION "${text}" /SD IDOK
    SetErrorLevel ${code}
    Quit
!macroend

Function .onInit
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
    System::Call 'shell32::IsUserAnAdmin() i .r0'
    ${If} $0 != 0
        StrCpy $IsAdmin 1
    ${Else}
        StrCpy $IsAdmin 0
    ${EndIf}
    StrCpy $AllUsers $IsAdmin
    ClearErrors
    ${GetOptions} $R0 "/CURRENTUSER" $R1
    ${IfNot} ${Errors}
        StrCpy $AllUsers 0
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/ALLUSERS" $R1
    ${IfNot} ${Errors}
        ${If} $IsAdmin != 1
            !insertmacro Refuse ${EXIT_UNUSABLE_DIRECTORY} "Installing Vontaro for all users \
                needs an administrator. Install it for yourself with /CURRENTUSER."
        ${EndIf}
        StrCpy $AllUsers 1
    ${EndIf}
    StrCpy $EveryoneEdits 0
    StrCpy $EditorsChosen 0
    ClearErrors
    ${GetOptions} $R0 "/EDITORS=" $R1
    ${IfNot} ${Errors}
        StrCpy $EditorsChosen 1
        ${If} $R1 == "users"
            StrCpy $EveryoneEdits 1
        ${ElseIf} $R1 != "administrators"
            !insertmacro Refuse ${EXIT_UNUSABLE_DIRECTORY} "/EDITORS= takes users or \
                administrators, not $R1."
        ${EndIf}
    ${EndIf}
    Call ApplyMode
    Call TakeDirectoryOption
    ${If} $DirectoryGiven != 1
        Call DefaultDirectory
        StrCpy $Candidate $INSTDIR
    ${EndIf}
    Call KeepNewer
    ${If} $0 == 1
        SetErrorLevel ${EXIT_NEWER_INSTALLED}
        Quit
    ${EndIf}
    Call KeepDesktopShortcut
    ${If} ${Silent}
        StrCpy $R9 $Candidate
        Call CheckDirectory
        ${If} $0 == ""
            Call ChooseDatabase
        ${EndIf}
        ${If} $0 != ""
            SetErrorLevel ${EXIT_UNUSABLE_DIRECTORY}
            Quit
        ${EndIf}
    ${EndIf}
FunctionEnd

; After a failure: what setup put into a directory without a Vontaro goes again, and the
; directories it made go when empty; nothing is registered yet.
Function .onInstFailed
    GetErrorLevel $0
    ${If} $0 == -1
    ${OrIf} $0 == 0
        SetErrorLevel ${EXIT_WRITE_FAILED}
    ${EndIf}
    ; The installation that stays keeps its database; the copy goes.
    ${IfThen} $CopiedDatabase == 1 ${|} Delete "$INSTDIR\${DATABASE}" ${|}
    ${If} $FreshDirectory == 1
        Call DeleteProgramFiles
        ${IfThen} $WroteSample == 1 ${|} Delete "$INSTDIR\${DATABASE}" ${|}
        Delete "$INSTDIR\${REPLACED_LOCATOR}"
        StrCpy $R9 $INSTDIR
        StrCpy $R8 $MadeFrom
        SetOutPath $TEMP
        Call RemoveMadeDirectories
    ${EndIf}
    ; As the running-copy question promised: the Vontaro that setup closed runs again, from the
    ; installation that stays.
    ${If} $Closed == 1
        ${IfThen} $Moving == 1 ${|} StrCpy $INSTDIR $OldDir ${|}
        ${IfThen} ${FileExists} "$INSTDIR\Vontaro.exe" ${|} Call StartVontaro ${|}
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

; A program that setup runs starts in setup's current directory, and its console may outlast it
; there, which would keep a failed installation from removing the directory it made.
!macro OutsideInstallDirectory
    SetOutPath "$PLUGINSDIR"
!macroend

; Copies a file, replacing what is there; sets the error flag when it cannot.
!macro CopyFile from to
    ClearErrors
    System::Call 'kernel32::CopyFileW(w "${from}", w "${to}", i 0) i .r9'
    ${IfThen} $9 == 0 ${|} SetErrors ${|}
!macroend

; Extracts a file into INSTDIR; a file that could not be written, and that the user or silent
; setup then skipped, ends the installation as a failure.
!macro InstallFile source name
    ClearErrors
    File "/oname=${name}" "${source}"
    ${If} ${Errors}
    ${OrIfNot} ${FileExists} "$INSTDIR\${name}"
        !insertmacro Fail ${EXIT_WRITE_FAILED} "Could not write $INSTDIR\${name}"
    ${EndIf}
!macroend

!macro DeleteProgramFilesFunction prefix
Function ${prefix}DeleteProgramFiles
    Delete "$INSTDIR\Vontaro.exe"
    Delete "$INSTDIR\vontaro-check.exe"
    Delete "$INSTDIR\${GUIDE}"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\Uninstall.exe"
FunctionEnd
!macroend
!insertmacro DeleteProgramFilesFunction ""

; The locator file names INSTDIR, in ANSI as the first releases wrote it when the name is
; ASCII, else in UTF-16 with its byte-order mark, which Vontaro converts to its code page.
Function WriteLocator
    Push $INSTDIR
    Call LocatorItem
    Pop $1
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w "$INSTDIR", i -1, p 0, i 0, p 0, p 0) i .r2'
    StrLen $3 $INSTDIR
    IntOp $3 $3 + 1
    ${If} $AllUsers != 1
    ${AndIfNot} ${FileExists} "${USER_LOCATOR_DIR}\*.*"
        CreateDirectory "${USER_LOCATOR_DIR}"
        WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "SetupMadeLocatorDirectory" 1
    ${EndIf}
    ClearErrors
    FileOpen $0 "$Locator" w
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "Could not write $Locator." /SD IDOK
        !insertmacro Fail ${EXIT_WRITE_FAILED} "Could not write $Locator"
    ${EndIf}
    ${If} $2 == $3
        FileWrite $0 "[Path]$\r$\n$1$\r$\n"
    ${Else}
        FileWriteUTF16LE /BOM $0 "[Path]$\r$\n$1$\r$\n"
    ${EndIf}
    FileClose $0
    DetailPrint "Wrote $Locator: [Path] $1"
FunctionEnd

; Another copy of Vontaro (one unpacked from the zip, say) that the locator file names: the user
; decides whether this installation takes its place; silent setup takes it. Its locator file is
; kept for the uninstaller, which puts it back. Sets $0 to 1 when the locator is to be written;
; when it is not, LocatorLeft names the directory that it keeps naming.
Function TakeOverLocator
    StrCpy $0 1
    StrCpy $LocatorLeft ""
    Push "$Locator"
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
    ${If} $AllUsers == 1
        StrCpy $3 "Vontaro.ini in the Windows directory names another copy of Vontaro, in $1. \
            There is one Vontaro.ini for the whole computer, so one copy is used at a time."
    ${Else}
        StrCpy $3 "Your Vontaro.ini in $APPDATA\Vontaro names another copy of Vontaro, in $1. \
            You have one Vontaro.ini, so one copy is used at a time."
    ${EndIf}
    MessageBox MB_YESNO|MB_ICONQUESTION "$3$\r$\n$\r$\nUse this installation instead? \
        Uninstalling it puts the other copy back." /SD IDYES IDYES replace
    DetailPrint "Left $Locator as it is: it names the copy in $1"
    StrCpy $LocatorLeft $1
    StrCpy $0 0
    Return
replace:
    !insertmacro CopyFile "$Locator" "$INSTDIR\${REPLACED_LOCATOR}"
    ${If} ${Errors}
        !insertmacro Fail ${EXIT_WRITE_FAILED} "Could not keep $Locator in $INSTDIR"
    ${EndIf}
    DetailPrint "Replaced $Locator, which named $1; it is kept as \
        $INSTDIR\${REPLACED_LOCATOR}"
FunctionEnd

; Moves a control of the finish page down by $R0 pixels, or makes it $R0 taller when $R1 is 1.
!macro ShiftFinishControl control
    System::Call "user32::GetWindowRect(p ${control}, p r9)"
    System::Call "user32::MapWindowPoints(p 0, p $mui.FinishPage, p r9, i 2)"
    System::Call "*$9(i .r4, i .r5, i .r6, i .r7)"
    ${If} $R1 == 1
        IntOp $6 $6 - $4
        IntOp $7 $7 - $5
        IntOp $7 $7 + $R0
        ; SWP_NOMOVE | SWP_NOZORDER
        System::Call "user32::SetWindowPos(p ${control}, p 0, i 0, i 0, i r6, i r7, i 6)"
    ${Else}
        IntOp $5 $5 + $R0
        ; SWP_NOSIZE | SWP_NOZORDER
        System::Call "user32::SetWindowPos(p ${control}, p 0, i r4, i r5, i 0, i 0, i 5)"
    ${EndIf}
!macroend

; The two boxes go to the foot of the finish page and its text takes the room they leave, so
; that a longer account of what setup did stays above them at any DPI.
Function FinishShow
    System::Call "*(i 0, i 0, i 0, i 0) p .r9"
    System::Call "user32::GetClientRect(p $mui.FinishPage, p r9)"
    System::Call "*$9(i .r0, i .r1, i .r2, i .r3)"
    System::Call "user32::GetWindowRect(p $mui.FinishPage.ShowReadme, p r9)"
    System::Call "user32::MapWindowPoints(p 0, p $mui.FinishPage, p r9, i 2)"
    System::Call "*$9(i .r4, i .r5, i .r6, i .r7)"
    ; The lower box keeps its own height of room below it.
    IntOp $8 $7 - $5
    IntOp $R0 $3 - $8
    IntOp $R0 $R0 - $7
    ${If} $R0 > 0
        StrCpy $R1 0
        !insertmacro ShiftFinishControl $mui.FinishPage.Run
        !insertmacro ShiftFinishControl $mui.FinishPage.ShowReadme
        StrCpy $R1 1
        !insertmacro ShiftFinishControl $mui.FinishPage.Text
    ${EndIf}
    System::Free $9
FunctionEnd

; The finish page's text, as things turned out.
Function DescribeOutcome
    ${If} $LocatorLeft != ""
        StrCpy $FinishText "${PRODUCT} is installed in $INSTDIR, but Vontaro.ini still names \
            the copy in $LocatorLeft, as you chose: Vontaro starts with that copy's database."
    ${ElseIf} $Moving == 1
        StrCpy $FinishText "${PRODUCT} has moved from $OldDir to $INSTDIR."
    ${ElseIf} $OldDir == $INSTDIR
        StrCpy $FinishText "${PRODUCT} ${VERSION} is installed in $INSTDIR, in place of \
            $OldVersion."
    ${Else}
        StrCpy $FinishText "${PRODUCT} is installed in $INSTDIR."
    ${EndIf}
    Call OverridingLocator
    ${If} $R2 != ""
        StrCpy $FinishText "$FinishText$\r$\n$\r$\nVontaro.ini in the Windows directory names \
            $R2 and wins over yours: Vontaro starts with the database there until it goes."
    ${EndIf}
    StrCpy $FinishText "$FinishText$\r$\n$\r$\nStart it from the Start menu. Its Main menu's \
        Configure command opens the database in Notepad; the sample database shows your changes \
        as you save them. Help opens the user's guide."
FunctionEnd

Section "Vontaro (required)" SecProgram
    SectionIn RO
    InitPluginsDir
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

    ; The directories that setup makes, so that a failure, a move and the uninstaller remove
    ; them again once empty. An installation in place keeps what its first setup made.
    StrCpy $R9 $INSTDIR
    Call MissingDirectories
    StrCpy $MadeFrom $R8
    ${If} $OldDir == $INSTDIR
        ReadRegStr $MadeFrom SHCTX "${UNINSTALL_KEY}" "SetupMadeDirectory"
    ${EndIf}
    StrCpy $FreshDirectory 1
    ${IfThen} ${FileExists} "$INSTDIR\Vontaro.exe" ${|} StrCpy $FreshDirectory 0 ${|}
    StrCpy $WroteSample 0
    StrCpy $CopiedDatabase 0
    ClearErrors
    SetOutPath "$INSTDIR"
    ${If} ${Errors}
        !insertmacro Fail ${EXIT_WRITE_FAILED} "Could not make $INSTDIR"
    ${EndIf}
    ; A directory made here would inherit the rights of its parent, and under C:\ those let
    ; every user change what is in it: a planted Vontaro.exe or DLL would then run for whoever
    ; starts Vontaro, administrators included. So SYSTEM and the administrators may change it,
    ; the users only read it. A directory that was there is the owner's: its rights stay. One
    ; user's directory is theirs alone already.
    ${If} $R8 != ""
    ${AndIf} $AllUsers == 1
        !insertmacro OutsideInstallDirectory
        nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$INSTDIR" /inheritance:r /grant:r \
            *S-1-5-18:(OI)(CI)F *S-1-5-32-544:(OI)(CI)F *S-1-5-32-545:(OI)(CI)RX'
        Pop $0
        SetOutPath "$INSTDIR"
        ${If} $0 != 0
            DetailPrint "Could not restrict the rights on $INSTDIR (icacls: $0)"
        ${EndIf}
    ${EndIf}
    !insertmacro InstallFile "${PROGRAMS}/Vontaro.exe" "Vontaro.exe"
    !if /FileExists "${PROGRAMS}/vontaro-check.exe"
        !insertmacro InstallFile "${PROGRAMS}/vontaro-check.exe" "vontaro-check.exe"
    !endif
    !insertmacro InstallFile "${PROGRAMS}/${GUIDE}" "${GUIDE}"
    ; The MIT notice goes with every copy.
    !insertmacro InstallFile "${PROGRAMS}/LICENSE.txt" "LICENSE.txt"

    File "/oname=$PLUGINSDIR\sample.cfg" "${PROGRAMS}/Vontaro.cfg"
    ; A directory of the database's name is no database: writing the sample fails on it.
    ${If} ${FileExists} "$INSTDIR\${DATABASE}"
    ${AndIfNot} ${FileExists} "$INSTDIR\${DATABASE}\*.*"
        DetailPrint "Kept the database $INSTDIR\${DATABASE} as it is"
    ${ElseIf} $Moving == 1
    ${AndIf} ${FileExists} "$OldDir\${DATABASE}"
        ; Copied, not moved: until the installation is complete, the one in OldDir is the
        ; database that the locator file names.
        !insertmacro CopyFile "$OldDir\${DATABASE}" "$INSTDIR\${DATABASE}"
        ${If} ${Errors}
            !insertmacro Fail ${EXIT_WRITE_FAILED} "Could not copy $OldDir\${DATABASE}"
        ${EndIf}
        StrCpy $CopiedDatabase 1
        DetailPrint "Copied the database $OldDir\${DATABASE} here"
    ${Else}
        StrCpy $WroteSample 1
        !insertmacro InstallFile "${PROGRAMS}/Vontaro.cfg" "${DATABASE}"
    ${EndIf}
    ; Whoever may change the database decides what every user's buttons start: administrators
    ; only, unless the administrator who installs chose every user (S-1-5-32-545 is the group
    ; Users in every language). The rights are the file's own, whatever its directory grants.
    ${If} $AllUsers == 1
        ${If} $EveryoneEdits == 1
            StrCpy $1 "M"
        ${Else}
            StrCpy $1 "RX"
        ${EndIf}
        !insertmacro OutsideInstallDirectory
        nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$INSTDIR\${DATABASE}" /inheritance:r /grant:r \
            *S-1-5-18:F *S-1-5-32-544:F *S-1-5-32-545:$1'
        Pop $0
        SetOutPath "$INSTDIR"
        ${If} $0 != 0
            DetailPrint "Could not set the rights on $INSTDIR\${DATABASE} (icacls: $0)"
        ${EndIf}
    ${EndIf}

    ${If} $Moving == 1
    ${AndIf} ${FileExists} "$OldDir\${REPLACED_LOCATOR}"
    ${AndIfNot} ${FileExists} "$INSTDIR\${REPLACED_LOCATOR}"
        !insertmacro CopyFile "$OldDir\${REPLACED_LOCATOR}" "$INSTDIR\${REPLACED_LOCATOR}"
    ${EndIf}

    ClearErrors
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    ${If} ${Errors}
    ${OrIfNot} ${FileExists} "$INSTDIR\Uninstall.exe"
        !insertmacro Fail ${EXIT_WRITE_FAILED} "Could not write $INSTDIR\Uninstall.exe"
    ${EndIf}

    Call TakeOverLocator
    ${If} $0 == 1
        Call WriteLocator
    ${EndIf}

    ; What exists from here on is registered.
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Vontaro.exe"
    ; The desktop section makes it again when it is chosen.
    Delete "$DESKTOP\${PRODUCT}.lnk"

    ReadRegStr $R3 SHCTX "${UNINSTALL_KEY}" "SetupMadeDirectory"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Vontaro.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "$INSTDIR\${GUIDE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${URL_INFO_ABOUT}"
    ${GetTime} "" "L" $0 $1 $2 $3 $4 $5 $6
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallDate" "$2$1$0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    ; Run where it is, the uninstaller is waited for and its exit code is its own.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    ${If} $AllUsers == 1
        ${If} $EveryoneEdits == 1
            WriteRegStr SHCTX "${UNINSTALL_KEY}" "Editors" "users"
        ${Else}
            WriteRegStr SHCTX "${UNINSTALL_KEY}" "Editors" "administrators"
        ${EndIf}
    ${EndIf}
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${If} $MadeFrom != ""
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "SetupMadeDirectory" "$MadeFrom"
    ${Else}
        DeleteRegValue SHCTX "${UNINSTALL_KEY}" "SetupMadeDirectory"
    ${EndIf}
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0

    ; What the installation leaves where it was: nothing but the user's own files, and no
    ; directory that its setup made and that is empty now.
    ${If} $Moving == 1
        Delete "$OldDir\Vontaro.exe"
        Delete "$OldDir\vontaro-check.exe"
        Delete "$OldDir\${GUIDE}"
        Delete "$OldDir\LICENSE.txt"
        Delete "$OldDir\${REPLACED_LOCATOR}"
        Delete "$OldDir\Uninstall.exe"
        ${If} $CopiedDatabase == 1
            Delete "$OldDir\${DATABASE}"
            DetailPrint "Moved the database $OldDir\${DATABASE} here"
        ${ElseIf} ${FileExists} "$OldDir\${DATABASE}"
            Push "$OldDir\${DATABASE}"
            Push "$PLUGINSDIR\sample.cfg"
            Call SameBytes
            ${If} $0 == 1
                Delete "$OldDir\${DATABASE}"
            ${EndIf}
        ${EndIf}
        StrCpy $R9 $OldDir
        StrCpy $R8 $R3
        Call RemoveMadeDirectories
        ${If} ${FileExists} "$OldDir\*.*"
            DetailPrint "Left $OldDir: it holds files that setup did not put there"
        ${EndIf}
    ${EndIf}
    Call DescribeOutcome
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

; The uninstaller belongs to the installation for all users when HKLM's entry names its
; directory, else to one user's when HKCU's does; an installation that has moved on is taken to
; be of the kind its user could install.
Function un.onInit
    SetShellVarContext all
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    System::Call 'shell32::IsUserAnAdmin() i .r2'
    ${If} $0 == $INSTDIR
        StrCpy $AllUsers 1
    ${ElseIf} $1 == $INSTDIR
        StrCpy $AllUsers 0
    ${ElseIf} $2 != 0
        StrCpy $AllUsers 1
    ${Else}
        StrCpy $AllUsers 0
    ${EndIf}
    ${If} $AllUsers == 1
        StrCpy $Locator "${MACHINE_LOCATOR}"
    ${Else}
        SetShellVarContext current
        StrCpy $Locator "${USER_LOCATOR_DIR}\Vontaro.ini"
    ${EndIf}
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
    ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $1 == $INSTDIR
        StrCpy $R1 1
        ReadRegStr $R8 SHCTX "${UNINSTALL_KEY}" "SetupMadeDirectory"
        ReadRegDWORD $R2 SHCTX "${UNINSTALL_KEY}" "SetupMadeLocatorDirectory"
    ${Else}
        StrCpy $R1 0
        StrCpy $R8 ""
        StrCpy $R2 0
    ${EndIf}

    Delete "$INSTDIR\Vontaro.exe"
    Delete "$INSTDIR\vontaro-check.exe"
    Delete "$INSTDIR\${GUIDE}"
    Delete "$INSTDIR\LICENSE.txt"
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
    Push "$Locator"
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
            System::Call 'kernel32::CopyFileW(w "$INSTDIR\${REPLACED_LOCATOR}", w "$Locator", i 0) i .r4'
            DetailPrint "Put back $Locator as it was, naming $3"
        ${Else}
            Delete "$Locator"
            ${If} $R2 == 1
                RMDir "${USER_LOCATOR_DIR}"
            ${EndIf}
        ${EndIf}
    ${ElseIf} ${FileExists} "$Locator"
        DetailPrint "Kept $Locator: it names another program directory"
    ${EndIf}
    Delete "$INSTDIR\${REPLACED_LOCATOR}"

    ${If} $R1 == 1
        DeleteRegKey SHCTX "${UNINSTALL_KEY}"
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
    ; Only when empty: files of the user's own, such as other databases, stay with it. So do
    ; the parents that setup made, each only when empty.
    StrCpy $R9 $INSTDIR
    Call un.RemoveMadeDirectories
SectionEnd
