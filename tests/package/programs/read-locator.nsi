; read-locator.exe /IN=LOCATOR /OUT=OUTPUT: writes to OUTPUT, in UTF-16 with its byte-order
; mark, the program directory that setup and the uninstaller read from the locator file
; LOCATOR, so that the package tests can hold it against what Vontaro reads from the same bytes.
;
; makensis -DSOURCE=<repository> -DOUTFILE=<read-locator.exe> read-locator.nsi
Unicode true
SilentInstall silent
RequestExecutionLevel user
OutFile "${OUTFILE}"

!include LogicLib.nsh
!include FileFunc.nsh
!include "${SOURCE}/packaging/Locator.nsh"
!insertmacro LocatorTextFunction ""
!insertmacro LocatorDirectoryFunction ""

Section
    ${GetParameters} $R0
    ${GetOptions} $R0 "/IN=" $R1
    ${GetOptions} $R0 "/OUT=" $R2
    Push $R1
    Call LocatorDirectory
    Pop $0
    FileOpen $1 $R2 w
    FileWriteUTF16LE /BOM $1 $0
    FileClose $1
SectionEnd
