; The locator file Vontaro.ini as setup and the uninstaller write and read it: macros that make
; each function, for setup (prefix "") or the uninstaller ("un."), where it is used. Included by
; Vontaro.nsi and by the package tests' reader of locator files. Needs LogicLib.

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

; The text of a locator file as Vontaro reads it: UTF-16 after its byte-order mark, UTF-8 after
; its mark or when it is valid UTF-8, else the ANSI code page. Push the path; pops the text,
; empty when there is no such file. Only the first kilobytes matter: the directory item is near
; the top.
!macro LocatorTextFunction prefix
Function ${prefix}LocatorText
    Exch $0 ; the path, then the text
    Push $1 ; file, then the wide buffer
    Push $2 ; the bytes
    Push $3 ; their count
    Push $4 ; first byte
    Push $5 ; second byte
    Push $6 ; third byte
    Push $7 ; where the text starts
    Push $8 ; code page
    System::Call 'kernel32::CreateFileW(w r0, i 0x80000000, i 7, p 0, i 3, i 0, p 0) p .r1'
    StrCpy $0 ""
    ${If} $1 != -1
        ; Zero-filled, so that the bytes read end with a wide null.
        System::Alloc 4096
        Pop $2
        System::Call 'kernel32::ReadFile(p r1, p r2, i 4094, *i 0 r3, p 0)'
        System::Call 'kernel32::CloseHandle(p r1)'
        System::Call '*$2(&i1 .r4, &i1 .r5, &i1 .r6)'
        IntOp $4 $4 & 0xFF
        IntOp $5 $5 & 0xFF
        IntOp $6 $6 & 0xFF
        ${If} $4 = 0xFF
        ${AndIf} $5 = 0xFE
            IntOp $7 $2 + 2
            System::Call 'kernel32::lstrcpynW(w .r0, p r7, i ${NSIS_MAX_STRLEN})'
        ${Else}
            StrCpy $7 $2
            ${If} $4 = 0xEF
            ${AndIf} $5 = 0xBB
            ${AndIf} $6 = 0xBF
                IntOp $7 $2 + 3
                IntOp $3 $3 - 3
            ${EndIf}
            ; MB_ERR_INVALID_CHARS: bytes that are not UTF-8 are taken as ANSI.
            System::Call 'kernel32::MultiByteToWideChar(i 65001, i 8, p r7, i r3, p 0, i 0) i .r8'
            ${If} $8 == 0
                StrCpy $8 0
            ${Else}
                StrCpy $8 65001
            ${EndIf}
            System::Alloc 8192
            Pop $1
            System::Call 'kernel32::MultiByteToWideChar(i r8, i 0, p r7, i r3, p r1, i 4095)'
            System::Call 'kernel32::lstrcpynW(w .r0, p r1, i ${NSIS_MAX_STRLEN})'
            System::Free $1
        ${EndIf}
        System::Free $2
    ${EndIf}
    Pop $8
    Pop $7
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd
!macroend

; The program directory that a locator file names, as Vontaro reads it: the item after the first
; item "[Path]" (case included). Items end at a comma or a line end; blanks before an item are
; skipped; a quoted item runs to the next double quote. Push the path; pops the directory item,
; empty when there is none.
!macro LocatorDirectoryFunction prefix
Function ${prefix}LocatorDirectory
    Call ${prefix}LocatorText
    Exch $0 ; the text
    Push $1 ; position
    Push $2 ; character
    Push $3 ; the item
    Push $4 ; 1 once the marker was read, 2 once the directory was
    Push $5 ; length
    Push $6 ; 1 in a quoted item
    StrCpy $1 0
    StrCpy $4 0
    StrLen $5 $0
    ${Do}
        ${IfThen} $1 >= $5 ${|} ${ExitDo} ${|}
        ${Do}
            StrCpy $2 $0 1 $1
            ${IfThen} $2 != " " ${|} ${ExitDo} ${|}
            IntOp $1 $1 + 1
        ${Loop}
        StrCpy $3 ""
        StrCpy $6 0
        StrCpy $2 $0 1 $1
        ${If} $2 == '"'
            StrCpy $6 1
            IntOp $1 $1 + 1
            ${Do}
                StrCpy $2 $0 1 $1
                ${IfThen} $2 == "" ${|} ${ExitDo} ${|}
                IntOp $1 $1 + 1
                ${IfThen} $2 == '"' ${|} ${ExitDo} ${|}
                StrCpy $3 "$3$2"
            ${Loop}
        ${EndIf}
        ; The rest of the item up to its comma or line end; after a quoted item it is dropped.
        ${Do}
            StrCpy $2 $0 2 $1
            ${If} $2 == "$\r$\n"
                IntOp $1 $1 + 2
                ${ExitDo}
            ${EndIf}
            StrCpy $2 $0 1 $1
            ${IfThen} $2 == "" ${|} ${ExitDo} ${|}
            IntOp $1 $1 + 1
            ${IfThen} $2 == "," ${|} ${ExitDo} ${|}
            ${IfThen} $6 == 0 ${|} StrCpy $3 "$3$2" ${|}
        ${Loop}
        ${If} $4 == 1
            StrCpy $0 $3
            StrCpy $4 2
            ${ExitDo}
        ${EndIf}
        ${IfThen} $3 S== "[Path]" ${|} StrCpy $4 1 ${|}
    ${Loop}
    ${IfThen} $4 != 2 ${|} StrCpy $0 "" ${|}
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd
!macroend
