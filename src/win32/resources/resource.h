#pragma once

// Resource ids, shared by Vontaro.rc and the code.
#define IDI_VONTARO 1
#define IDR_MAINMENU 100

// Commands of the main window's menu. They lie outside the button array's control ids
// (1000 to 2000) and the dialog ids IDOK and IDCANCEL, which reach the window procedure in
// WM_COMMAND too.
#define IDM_HELP 40001
#define IDM_CONFIGURE 40002
#define IDM_ABOUT 40003
#define IDM_EXIT 40004
