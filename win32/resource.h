// Resource ids shared by velmoran.rc and the code.
#pragma once

#define IDI_VELMORAN 1
