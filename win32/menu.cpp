/*
 * Builds the main window's menu bar and the three accelerator tables that turn keys into command
 * ids. The menu shows a shortcut as text after a tab, but the key itself works through the tables,
 * so a changed shortcut has to be changed in both places. The tables come from one array of keys:
 * the main one takes it whole, the other two are filtered from it.
 */
#include "win32/menu.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "win32/control_ids.h"
#include "window/further_tests_view.h"

namespace velmoran::win32 {

HMENU createMainMenu()
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    // Usable once there is a search to summarise.
    AppendMenuW(file, MF_STRING | MF_GRAYED, IdFileCopySummary, L"&Copy case summary\tCtrl+Shift+C");
    AppendMenuW(file, MF_STRING | MF_GRAYED, IdFilePrintSummary, L"&Print case summary\u2026\tCtrl+P");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, IdFileExit, L"E&xit\tCtrl+Q");
    HMENU identification = CreatePopupMenu();
    // The tick is just a starting state: AppendMenuW does not tie the four modes together, so a
    // change of mode has to move it.
    AppendMenuW(identification, MF_STRING | MF_CHECKED, IdOptionsId1, L"&Stain + shape");
    AppendMenuW(identification, MF_STRING, IdOptionsId2, L"Stain + shape + &growth");
    AppendMenuW(identification, MF_STRING, IdOptionsId3, L"&Cell wall + shape");
    AppendMenuW(identification, MF_STRING, IdOptionsId4, L"Cell &wall + shape + growth");
    HMENU options = CreatePopupMenu();
    // With MF_POPUP the id argument carries the submenu's handle. A menu owns its submenus:
    // DestroyMenu on the bar destroys them too.
    AppendMenuW(options, MF_POPUP, reinterpret_cast<UINT_PTR>(identification), L"&Identification");
    HMENU view = CreatePopupMenu();
    AppendMenuW(view, MF_STRING, IdViewCandidates, L"&Candidates\tCtrl+K");
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, IdHelpUsing, L"&Using Velmoran\tF1");
    AppendMenuW(help, MF_STRING, IdHelpAbout, L"&About");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(options), L"&Options");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"&View");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");
    return bar;
}

Accelerators createAccelerators()
{
    // The same Alt letters as the Qt window. The labels' letters are
    // shortcuts here rather than dialog mnemonics: the dialog keys would skip
    // the lists, which the design keeps out of the Tab order.
    ACCEL keys[] = {
        {FCONTROL | FVIRTKEY, 'Q', IdFileExit},
        {FCONTROL | FSHIFT | FVIRTKEY, 'C', IdFileCopySummary},
        {FCONTROL | FVIRTKEY, 'P', IdFilePrintSummary},
        {FCONTROL | FVIRTKEY, 'K', IdViewCandidates},
        {FVIRTKEY, VK_F1, IdHelpUsing},
        {FALT | FVIRTKEY, 'S', IdGoScenario},
        {FALT | FVIRTKEY, 'A', IdGoInfection},
        {FALT | FVIRTKEY, 'P', IdGoCondition},
        {FALT | FVIRTKEY, 'T', IdGoStain},
        {FALT | FVIRTKEY, 'W', IdGoWall},
        {FALT | FVIRTKEY, 'E', IdGoShape},
        {FALT | FVIRTKEY, 'G', IdGoGrowth},
        {FALT | FVIRTKEY, 'C', IdGoCauses},
        {FALT | FVIRTKEY, 'M', IdGoCause},
    };
    Accelerators tables;
    tables.main = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
    std::vector<ACCEL> candidatesKeys{{FVIRTKEY, VK_RETURN, IdBtSearch}};
    // Keys without Alt are kept, such as Ctrl+K; an Alt letter is kept unless the Candidates
    // window uses it. The cast to char works because a letter's virtual-key code is its capital
    // ASCII code, and F1, having no Alt, does not get that far.
    std::copy_if(std::begin(keys), std::end(keys), std::back_inserter(candidatesKeys), [](const ACCEL& key) {
        return (key.fVirt & FALT) == 0 || !candidatesWindowUsesAltLetter(static_cast<char>(key.key));
    });
    tables.candidates = CreateAcceleratorTableW(candidatesKeys.data(), static_cast<int>(candidatesKeys.size()));
    // This comes last because remove_if overwrites the array. Of the 14 keys 9 have Alt, so the
    // first 5 entries are the ones left to use.
    const auto withoutAlt = std::remove_if(std::begin(keys), std::end(keys),
                                           [](const ACCEL& key) { return (key.fVirt & FALT) != 0; });
    tables.companions = CreateAcceleratorTableW(keys, static_cast<int>(withoutAlt - std::begin(keys)));
    return tables;
}

}  // namespace velmoran::win32
