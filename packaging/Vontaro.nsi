; The Vontaro setup program: a 32-bit installer for all users of the machine.
;
; makensis -DVERSION=1.2.0 -DWINDOWS_BUILD=<build/windows> -DSOURCE=<repository>
;          -DOUTFILE=<setup.exe> Vontaro.nsi
;
; It writes the program directory, the locator file Vontaro.ini in the Windows directory, the
; shortcuts and the uninstall entry, and nothing else. A database already in the program
; directory is never replaced.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include TextFunc.nsh

!ifndef VERSION | WINDOWS_BUILD | SOURCE | OUTFILE
    !error "define VERSION, WINDOWS_BUILD, SOURCE and OUTFILE (see packaging/make-package.sh)"
!endif

!define PRODUCT "Vontaro"
!define PUBLISHER "The Vontaro project"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vontaro"
!define LOCATOR "$WINDIR\Vontaro.ini"
!define DATABASE "Vontaro.cfg"
!define SAMPLE "${SOURCE}/examples/Vontaro.cfg"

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
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright ${PUBLISHER}"

!define MUI_ICON "${SOURCE}/src/platform/win32/Vontaro.ico"
!define MUI_UNICON "${SOURCE}/src/platform/win32/Vontaro.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_WELCOMEPAGE_TEXT "This installs ${PRODUCT} ${VERSION}, the start-up utility, for all \
    users of this computer.$\r$\n$\r$\nVontaro finds its program directory through the file \
    Vontaro.ini in the Windows directory, which setup writes. A database that is already in \
    the program directory is kept as it is.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!define MUI_DIRECTORYPAGE_TEXT_TOP "Vontaro.exe, its database Vontaro.cfg and its help file \
    live in this directory. Any local directory will do; its full path goes into Vontaro.ini."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "${PRODUCT} is installed in $INSTDIR.$\r$\n$\r$\nStart it from the \
    Start menu. Its Main menu's Configure command opens the database in Notepad; the changes \
    take effect at the next start."
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The locator file's directory item for a directory: with its final backslash, and in double
; quotes when it holds a comma, which would otherwise end the item.
!macro LocatorItemFunction prefix
Function ${prefix}LocatorItem
    Exch $0
    Push $1
    Push $2
    StrCpy $1 $0 "" -1
    ${If} $1 != "\"
        StrCpy $0 "$0\"
    ${EndIf}
    StrCpy $2 0
    ${Do}
        StrCpy $1 $0 1 $2
        ${If} $1 == ","
            StrCpy $0 '"$0"'
            ${Break}
        ${EndIf}
        IntOp $2 $2 + 1
    ${LoopUntil} $1 == ""
    Pop $2
    Pop $1
    Exch $0
FunctionEnd
!macroend
!insertmacro LocatorItemFunction ""
!insertmacro LocatorItemFunction "un."

; Vontaro makes the locator's directory current by its drive letter, so the program directory
; must be a local path such as D:\Tools\Vontaro, never a network path \\server\share. A silent
; install with such a /D= gets the default directory: NSIS checks the path itself there.
Function .onVerifyInstDir
    StrCpy $0 $INSTDIR 2 1
    ${If} $0 != ":\"
        Abort
    ${EndIf}
FunctionEnd

Function .onInit
    SetShellVarContext all
FunctionEnd

Section "Vontaro (required)" SecProgram
    SectionIn RO
    ${If} ${FileExists} "$INSTDIR\*.*"
        StrCpy $R0 "existed"
    ${Else}
        StrCpy $R0 "new"
    ${EndIf}
    SetOutPath "$INSTDIR"
    ; The locator file names the directory as Windows would: C:\x\..\y becomes C:\y.
    GetFullPathName $INSTDIR $INSTDIR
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
    File "${WINDOWS_BUILD}/Vontaro.exe"
    !if /FileExists "${WINDOWS_BUILD}/vontaro-check.exe"
        File "${WINDOWS_BUILD}/vontaro-check.exe"
    !endif

    ${If} ${FileExists} "$INSTDIR\${DATABASE}"
        DetailPrint "Kept the database $INSTDIR\${DATABASE} as it is"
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

    Push $INSTDIR
    Call LocatorItem
    Pop $1
    ClearErrors
    FileOpen $0 "${LOCATOR}" w
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "Could not write ${LOCATOR}." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    FileWrite $0 "[Path]$\r$\n$1$\r$\n"
    FileClose $0
    DetailPrint "Wrote ${LOCATOR}: [Path] $1"

    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Vontaro.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Vontaro.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "Desktop shortcut" SecDesktop
    SetOutPath "$INSTDIR"
    CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\Vontaro.exe"
SectionEnd

; Sets $0 to 1 when two files hold the same bytes, else to 0.
Function un.SameBytes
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

; Sets $0 to 1 when the locator file's first [Path] line is followed by a line that names this
; program directory, as setup writes it; anything else is another installation's or the
; user's, and stays.
Function un.LocatorNamesThisDirectory
    Push $1
    Push $2
    Push $3
    Push $4
    StrCpy $0 0
    Push $INSTDIR
    Call un.LocatorItem
    Pop $4
    ClearErrors
    FileOpen $1 "${LOCATOR}" r
    ${IfNot} ${Errors}
        StrCpy $3 ""
        ${Do}
            ClearErrors
            FileRead $1 $2
            ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
            ${TrimNewLines} $2 $2
            ${If} $3 == "marker"
                ${IfThen} $2 == $4 ${|} StrCpy $0 1 ${|}
                ${ExitDo}
            ${EndIf}
            ${IfThen} $2 S== "[Path]" ${|} StrCpy $3 "marker" ${|}
        ${Loop}
        FileClose $1
    ${EndIf}
    Pop $4
    Pop $3
    Pop $2
    Pop $1
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

Section "Uninstall"
    Delete "$INSTDIR\Vontaro.exe"
    Delete "$INSTDIR\vontaro-check.exe"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$DESKTOP\${PRODUCT}.lnk"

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

    Call un.LocatorNamesThisDirectory
    ${If} $0 == 1
        Delete "${LOCATOR}"
    ${ElseIf} ${FileExists} "${LOCATOR}"
        DetailPrint "Kept ${LOCATOR}: it names another program directory"
    ${EndIf}

    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; Last, so that whoever waits for the uninstaller can take its disappearance as the end.
    Delete "$INSTDIR\Uninstall.exe"
    SetOutPath "$TEMP"
    ; Only when empty: files of the user's own, such as other databases, stay with it.
    RMDir "$INSTDIR"
SectionEnd
