// The ids by which the Windows window, its menu and the tests address each
// control; the controls' places are the shared design (window/design.h).
#pragma once

#include "window/design.h"

namespace velmoran::win32 {

// Control, menu and command ids.
enum ControlId : int {
    IdStaticText1 = 100,
    IdMemo1,
    IdLabel1,
    IdCobSelection,
    IdLabel2,
    IdCobActual,
    IdLabel3,
    IdLabel4,
    IdLabel5,
    IdEdCause,
    IdBtSearch,
    IdCobActual2,
    IdEdCauses,
    IdConditionLabel,
    IdLoadNotice,
    IdStatusBar,
    // A radio group's box has the group's id, its items the ids after it.
    IdRgStain = 200,
    IdRgShape = 210,
    IdRgGrowth = 220,
    IdRgWall = 230,
};

enum MenuId : int {
    IdFileExit = 300,
    IdOptionsId1,
    IdOptionsId2,
    IdOptionsId3,
    IdOptionsId4,
    IdHelpUsing,
    IdHelpAbout,
    IdFileCopySummary,
    IdFilePrintSummary,
    IdViewCandidates,
};

// Commands of the window's keyboard shortcuts: Alt and a label's letter
// takes the keyboard to the label's control, lists included, which the
// design leaves out of the Tab order.
enum KeyCommandId : int {
    IdGoScenario = 400,
    IdGoInfection,
    IdGoCondition,
    IdGoStain,
    IdGoWall,
    IdGoShape,
    IdGoGrowth,
    IdGoCauses,
    IdGoCause,
};

}  // namespace velmoran::win32
