#pragma once

// Resource ids, shared by Vontaro.rc and the code.
#define IDI_VONTARO 1
