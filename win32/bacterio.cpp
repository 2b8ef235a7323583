#include "win32/bacterio.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "data/captions.h"
#include "ident/case_summary.h"
#include "win32/case_summary.h"
#include "win32/control_ids.h"
#include "win32/menu.h"
#include "win32/message_boxes.h"
#include "win32/placement.h"
#include "win32/resource.h"
#include "win32/text.h"
#include "window/candidates_table.h"

using namespace velmoran;
using namespace velmoran::win32;

TfBacterio* fBacterio = nullptr;

namespace {

// The controls' place on the screen, all together.
RECT screenPlaceOf(std::initializer_list<HWND> controls)
{
    RECT kept{};
    for (HWND control : controls) {
        RECT place{};
        GetWindowRect(control, &place);
        UnionRect(&kept, &kept, &place);
    }
    return kept;
}

constexpr wchar_t WindowClassName[] = L"TfBacterio";
constexpr char WindowCaption[] = "Basic Bacterial Identification";

// The design's text, verbatim: the double blank and "microorganisms growth" too.
constexpr std::string_view IntroductoryText =
    "A given clinical infection scenario may be associated with a certain number of bacteria, that may be "
    "considered as the most probable cause of the infection. A basic bacterial identification, based on the "
    "staining method, the shape of the microorganism and the microorganisms growth requirements can give "
    "precious information, that allows a doctor to  eliminate those microorganisms, that haven't the features "
    "observed, in order to identify the most likely cause of the infection. ";

constexpr std::string_view ConditionTip =
    "The patient's condition, where the infection's causes depend on it. The blank entry means no particular "
    "condition: the causes that depend on one are then listed as uncommon. Choosing a condition lists the causes "
    "that depend on it as common.";

// Entries shown at once in a dropped-down list.
constexpr int VisibleListEntries = 12;

// The window's frame: system menu and minimise only, no maximise, a fixed size.
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Tab and the other dialog keys move among the controls.
constexpr DWORD WindowExtendedStyle = WS_EX_CONTROLPARENT;

constexpr COLORREF Cream = RGB(255, 251, 240);

// How long the status bar confirms a command before it shows the
// window's state again, in milliseconds.
constexpr UINT ConfirmationTime = 6000;
constexpr UINT_PTR ConfirmationTimer = 1;

constexpr std::wstring_view SummaryDocumentName = L"Velmoran case summary";

// "2026-12-15 14:05", as the Qt window writes dates.
std::string localDateTime(const SYSTEMTIME& time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", time.wYear, time.wMonth, time.wDay, time.wHour,
                  time.wMinute);
    return text;
}

std::string localDateTime(const FILETIME& utc)
{
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    FileTimeToSystemTime(&utc, &universal);
    SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);
    return localDateTime(local);
}

std::vector<std::string_view> itemsOf(Feature group)
{
    const std::span<const std::string_view> captions = captionsOf(group);
    return {captions.begin(), captions.end()};
}

int captionHeightOf(HWND window, HFONT font)
{
    HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return metrics.tmHeight + 1;
}

}  // namespace

// --- the window ---

TfBacterio::TfBacterio(const std::filesystem::path& folder)
    : folder_(folder)
    , creamBrush_(CreateSolidBrush(Cream))
{
    fBacterio = this;
    registerProgramWindowClass(WindowClassName, &TfBacterio::windowProc, COLOR_BTNFACE, "main");
    hwnd_ = CreateWindowExW(WindowExtendedStyle, WindowClassName, widen(WindowCaption).c_str(), WindowStyle,
                            design::WindowLeft, design::WindowTop, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
    if (hwnd_ == nullptr)
        throw std::runtime_error("The main window cannot be created");
    dpi_ = GetDpiForWindow(hwnd_);
    createMenu();
    createAccelerators();
    createControls();
    applyFonts();
    runGuarded([this] { FormCreate(); });
    showMode();
    showLoadNotice();
    // Laid out once, when all is known: the load notice adds to the height.
    layOut();
    placeInWorkArea();
    addTooltips();
}

TfBacterio::~TfBacterio()
{
    if (IsWindow(hwnd_))
        DestroyWindow(hwnd_);
    for (HACCEL table : {accelerators_, companionAccelerators_, candidatesAccelerators_}) {
        if (table != nullptr)
            DestroyAcceleratorTable(table);
    }
    DeleteObject(creamBrush_);
    if (fBacterio == this)
        fBacterio = nullptr;
}

void TfBacterio::show(int showCommand)
{
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
}

bool TfBacterio::translateKeys(MSG& message)
{
    if (!IsWindow(hwnd_))
        return false;
    tooltips_.relay(message);
    if (isAltReleaseAfterLetter(message)) {
        altLetterUsed_ = false;
        return true;
    }
    // Esc closes the window beside this one that has the keyboard, and
    // nothing else.
    if (candidates_ && candidates_->contains(message.hwnd) && candidates_->translateOwnKeys(message))
        return true;
    if (guide_ && guide_->contains(message.hwnd) && guide_->translateOwnKeys(message))
        return true;
    if (isKeyThatMustNotClose(message))
        return true;
    // This window's commands work from the windows beside it too, and from
    // the Candidates window its Alt letters and Enter.
    HACCEL keys = accelerators_;
    if (candidates_ && candidates_->contains(message.hwnd))
        keys = candidatesAccelerators_;
    else if (guide_ && guide_->contains(message.hwnd))
        keys = companionAccelerators_;
    if (TranslateAcceleratorW(hwnd_, keys, &message) != 0) {
        altLetterUsed_ = message.message == WM_SYSKEYDOWN;
        return true;
    }
    if (candidates_ && candidates_->contains(message.hwnd))
        return candidates_->translateDialogKeys(message);
    if (GetAncestor(message.hwnd, GA_ROOT) != hwnd_)
        return false;
    return IsDialogMessageW(hwnd_, &message) != 0;
}

// Released after an Alt letter, the Alt key would open the menu bar, as if
// pressed alone: the letter's shortcut has used it.
bool TfBacterio::isAltReleaseAfterLetter(const MSG& message) const
{
    return altLetterUsed_ && (message.message == WM_SYSKEYUP || message.message == WM_KEYUP)
        && (message.wParam == VK_MENU || message.wParam == VK_LMENU || message.wParam == VK_RMENU);
}

// A multi-line text field closes its window on Esc, which here would end
// the program; only Ctrl+Q, Alt+F4 and the close box do that. An open
// list still closes on Esc.
bool TfBacterio::isKeyThatMustNotClose(const MSG& message) const
{
    if ((message.message != WM_KEYDOWN && message.message != WM_CHAR) || message.wParam != VK_ESCAPE)
        return false;
    if (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd))
        return false;
    const HWND focus = GetFocus();
    for (const ComboBox* list : {&cobSelection, &cobActual, &cobActual2}) {
        if (focus == list->handle() && SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0) != 0)
            return false;
    }
    return true;
}

// --- creation ---

void TfBacterio::createControls()
{
    HWND parent = hwnd_;
    StaticText1.create(parent, IdStaticText1, "Basic Bacterial Identification.", SS_CENTER | SS_NOPREFIX);
    Memo1.createMultiLine(parent, IdMemo1, false, false);
    Memo1.setBytes(IntroductoryText);
    conditionLabel.create(parent, IdConditionLabel, "&Patient condition", SS_RIGHT);
    cobActual2.create(parent, IdCobActual2, false);
    Label2.create(parent, IdLabel2, "&Actual scenario");
    cobActual.create(parent, IdCobActual, false);
    Label1.create(parent, IdLabel1, "&Scenario selection");
    cobSelection.create(parent, IdCobSelection, false);
    for (std::size_t i = 0; i < ScenarioCaptions.size(); ++i)
        cobSelection.add(ScenarioCaptions[i], static_cast<LPARAM>(i));
    cobSelection.select(0);
    Label3.create(parent, IdLabel3, "Bacteria features:", SS_LEFT | SS_NOPREFIX);
    rgStain.create(parent, IdRgStain, "S&tain", itemsOf(Feature::Stain), logic_.featureItem(Feature::Stain));
    rgShape.create(parent, IdRgShape, "Shap&e", itemsOf(Feature::Shape), logic_.featureItem(Feature::Shape));
    rgGrowth.create(parent, IdRgGrowth, "&Growth requirements", itemsOf(Feature::Growth),
                    logic_.featureItem(Feature::Growth));
    rgGrowth.setVisible(false);
    Label5.create(parent, IdLabel5, "&Most likely cause");
    edCause.createSingleLine(parent, IdEdCause, false);
    btSearch.createDefault(parent, IdBtSearch, "Sea&rch");
    Label4.create(parent, IdLabel4, "Possible &causes");
    edCauses.createMultiLine(parent, IdEdCauses, false, true);
    rgWall.create(parent, IdRgWall, "Cell &wall", itemsOf(Feature::Wall), logic_.featureItem(Feature::Wall));
    rgWall.setVisible(false);
    loadNotice.createMultiLine(parent, IdLoadNotice, true, true);
    loadNotice.setVisible(false);
    statusBar.create(parent, IdStatusBar);
}

void TfBacterio::addTooltips()
{
    tooltips_.setOwner(hwnd_);
    for (auto [group, feature] : {std::pair{&rgStain, Feature::Stain}, std::pair{&rgWall, Feature::Wall},
                                  std::pair{&rgShape, Feature::Shape}, std::pair{&rgGrowth, Feature::Growth}}) {
        for (int i = 0; i < group->count(); ++i)
            tooltips_.addChoice(group->item(i), feature, i);
    }
    tooltips_.addList(cobSelection.handle(), {});
    tooltips_.addList(cobActual.handle(), {});
    tooltips_.addList(cobActual2.handle(), std::string(ConditionTip));
    tooltips_.setLook(dpi_, fonts_.normal, fonts_.bold);
}

void TfBacterio::createMenu()
{
    menu_ = createMainMenu();
    SetMenu(hwnd_, menu_);
}

void TfBacterio::createAccelerators()
{
    const Accelerators keys = velmoran::win32::createAccelerators();
    accelerators_ = keys.main;
    companionAccelerators_ = keys.companions;
    candidatesAccelerators_ = keys.candidates;
}

void TfBacterio::applyFonts()
{
    fonts_ = Fonts(dpi_);
    for (Control* control : std::initializer_list<Control*>{
             &Memo1, &conditionLabel, &cobActual2, &Label2, &cobActual, &Label1, &cobSelection, &Label5, &edCause,
             &btSearch, &Label4, &edCauses, &loadNotice, &statusBar})
        control->setFont(fonts_.normal);
    for (RadioGroup* group : {&rgStain, &rgShape, &rgGrowth, &rgWall})
        group->setFont(fonts_.normal);
    for (ComboBox* list : {&cobSelection, &cobActual, &cobActual2})
        list->fitOpenWidth();
    StaticText1.setFont(fonts_.title);
    Label3.setFont(fonts_.underlined);
    condenseCaptions();
}

// The design's places fit its captions in the narrow face it was drawn
// with. Where the platform's face is wider (Tahoma under Wine), a caption
// would wrap or be cut at its control's edge: its font is condensed
// instead, as little as will do.
void TfBacterio::condenseCaptions()
{
    const auto fit = [&](HWND control, HFONT base, int designRoom) {
        SendMessageW(control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fonts_.fitting(base, windowText(control), scaled(designRoom, dpi_))), TRUE);
    };
    namespace d = design;
    fit(Label1.handle(), fonts_.normal, d::Label1.width);
    fit(Label2.handle(), fonts_.normal, d::Label2.width);
    fit(conditionLabel.handle(), fonts_.normal, d::conditionLabel.width);
    fit(Label3.handle(), fonts_.underlined, d::Label3.width);
    fit(Label4.handle(), fonts_.normal, d::Label4.width);
    fit(Label5.handle(), fonts_.normal, d::Label5.width);
    // A group's caption sits inside its frame; an item's text beside its round mark.
    const int frameRoom = 2 * 8;
    const int markRoom = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi_) + scaled(6, dpi_);
    for (auto [group, rect] : {std::pair{&rgStain, d::rgStain}, std::pair{&rgShape, d::rgShape},
                               std::pair{&rgGrowth, d::rgGrowth}, std::pair{&rgWall, d::rgWall}}) {
        fit(group->box(), fonts_.normal, rect.width - frameRoom);
        const int itemRoom = scaled(rect.width - 2 * d::RadioSideSpacing, dpi_) - markRoom;
        for (int i = 0; i < group->count(); ++i) {
            SendMessageW(group->item(i), WM_SETFONT,
                         reinterpret_cast<WPARAM>(fonts_.fitting(fonts_.normal, windowText(group->item(i)), itemRoom)),
                         TRUE);
        }
    }
}

void TfBacterio::layOut()
{
    namespace d = design;
    StaticText1.place(d::StaticText1, dpi_);
    Memo1.place(d::Memo1, dpi_);
    Label1.place(d::Label1, dpi_);
    cobSelection.placeList(d::cobSelection, d::ComboEntryHeight, VisibleListEntries, dpi_);
    Label2.place(d::Label2, dpi_);
    cobActual.placeList(d::cobActual, d::ComboEntryHeight, VisibleListEntries, dpi_);
    conditionLabel.place(d::conditionLabel, dpi_);
    cobActual2.placeList(d::cobActual2, d::ComboEntryHeight, VisibleListEntries, dpi_);
    Label3.place(d::Label3, dpi_);
    const int captionHeight = captionHeightOf(hwnd_, fonts_.normal);
    rgStain.place(d::rgStain, dpi_, captionHeight);
    rgShape.place(d::rgShape, dpi_, captionHeight);
    rgGrowth.place(d::rgGrowth, dpi_, captionHeight);
    DesignRect wall = d::rgWall;
    wall.left = wallLeft_;
    rgWall.place(wall, dpi_, captionHeight);
    Label4.place(d::Label4, dpi_);
    edCauses.place(d::edCauses, dpi_);
    Label5.place(d::Label5, dpi_);
    edCause.place(d::edCause, dpi_);
    btSearch.place(d::btSearch, dpi_);
    loadNotice.place(d::loadNotice, dpi_);

    // The design's client area, the notice below it while it shows, and the
    // status bar at the bottom (where the window scrolls, placeInWorkArea
    // makes it the design's last row).
    SetWindowLongPtrW(statusBar.handle(), GWL_STYLE,
                      GetWindowLongPtrW(statusBar.handle(), GWL_STYLE)
                          & ~static_cast<LONG_PTR>(CCS_NOPARENTALIGN | CCS_NORESIZE));
    statusBar.follow();
    const int noticeHeight = loadNotice.isVisible() ? scaled(d::LoadNoticeGrowth, dpi_) : 0;
    const SIZE content{scaled(d::ClientWidth, dpi_), scaled(d::ClientHeight, dpi_) + noticeHeight + statusBar.height()};
    scrolled_.setContent(content);
    RECT frame{0, 0, content.cx, content.cy};
    AdjustWindowRectExForDpi(&frame, WindowStyle, TRUE, WindowExtendedStyle, dpi_);
    frameSize_ = {frame.right - frame.left, frame.bottom - frame.top};
}

// --- messages ---

LRESULT CALLBACK TfBacterio::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return routeToWindow(hwnd, message, wParam, lParam, &TfBacterio::hwnd_, &TfBacterio::handleMessage);
}

LRESULT TfBacterio::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case DM_GETDEFID:
        // Enter in the window presses Search, as in a dialog.
        return MAKELRESULT(IdBtSearch, DC_HASDEFID);
    case WM_CTLCOLORSTATIC:
        if (HBRUSH brush = colourOf(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)))
            return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (tooltips_.onNotify(*reinterpret_cast<const NMHDR*>(lParam), result))
            return result;
        break;
    }
    case WM_TIMER:
        if (wParam == ConfirmationTimer) {
            KillTimer(hwnd_, ConfirmationTimer);
            showStatus();
        }
        return 0;
    case WM_SIZE:
        if (scrolled_.scrolls())
            scrolled_.showScrollBars();
        else
            statusBar.follow();
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        scrolled_.onScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), dpi_);
        return 0;
    case WM_MOUSEWHEEL:
        if (scrolled_.scrolls()) {
            scrolled_.onWheel(GET_WHEEL_DELTA_WPARAM(wParam), dpi_);
            return 0;
        }
        break;
    case WM_GETMINMAXINFO:
        // The design's size stays, unless the window scrolls: then it grows
        // no larger than the design.
        allowFrameSize(lParam, scrolled_.scrolls() ? scrolled_.largestFrameSize(dpi_, WindowExtendedStyle) : frameSize_,
                       scrolled_.scrolls());
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        if (mayQuit())
            DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void TfBacterio::onCommand(int id, int code)
{
    switch (id) {
    case IdCobSelection:
        // Picking the scenario shown again (which changes no selection) fills
        // an empty infection list, as after a partial load: the Linux window
        // takes every pick as one.
        if (code == CBN_SELCHANGE || (code == CBN_SELENDOK && cobActual.count() == 0))
            runGuarded([this] { cobSelectionChange(); });
        return;
    case IdCobActual:
        if (code == CBN_SELCHANGE)
            runGuarded([this] { cobActualChange(); });
        return;
    case IdCobActual2:
        if (code == CBN_SELCHANGE)
            runGuarded([this] { cobActual2Change(); });
        return;
    case IdBtSearch:
        // A click, or Enter in the Candidates window (an accelerator).
        if (code == BN_CLICKED || code == 1)
            runGuarded([this] { btSearchClick(); });
        return;
    case IdFileCopySummary: runGuarded([this] { mFileCopySummaryClick(); }); return;
    case IdFilePrintSummary: runGuarded([this] { mFilePrintSummaryClick(); }); return;
    case IdFileExit: runGuarded([this] { mFileExitClick(); }); return;
    case IdViewCandidates: runGuarded([this] { mViewCandidatesClick(); }); return;
    case IdOptionsId1: runGuarded([this] { mOptionsId1Click(); }); return;
    case IdOptionsId2: runGuarded([this] { mOptionsId2Click(); }); return;
    case IdOptionsId3: runGuarded([this] { mOptionsId3Click(); }); return;
    case IdOptionsId4: runGuarded([this] { mOptionsId4Click(); }); return;
    case IdHelpUsing: runGuarded([this] { mHelpUsingClick(); }); return;
    case IdHelpAbout: runGuarded([this] { mHelpAboutClick(); }); return;
    default:
        break;
    }
    if (id >= IdGoScenario && id <= IdGoCause) {
        goTo(id);
        return;
    }
    if (code == BN_CLICKED)
        runGuarded([this, id] { onFeatureClick(id); });
}

void TfBacterio::onFeatureClick(int id)
{
    const std::pair<RadioGroup*, Feature> groups[] = {
        {&rgStain, Feature::Stain}, {&rgWall, Feature::Wall},
        {&rgShape, Feature::Shape}, {&rgGrowth, Feature::Growth}};
    for (const auto& [group, feature] : groups) {
        if (const int item = group->itemOf(id); item >= 0) {
            logic_.selectFeature(feature, group->selected());
            group->moveTabStopToSelected();
            showAnswerStale();
            return;
        }
    }
}

void TfBacterio::goTo(int keyCommand)
{
    HWND target = nullptr;
    switch (keyCommand) {
    case IdGoScenario: target = cobSelection.handle(); break;
    case IdGoInfection: target = cobActual.handle(); break;
    case IdGoCondition: target = cobActual2.isVisible() ? cobActual2.handle() : nullptr; break;
    case IdGoStain: target = rgStain.isVisible() ? rgStain.item(rgStain.selected()) : nullptr; break;
    case IdGoWall: target = rgWall.isVisible() ? rgWall.item(rgWall.selected()) : nullptr; break;
    case IdGoShape: target = rgShape.item(rgShape.selected()); break;
    case IdGoGrowth: target = rgGrowth.isVisible() ? rgGrowth.item(rgGrowth.selected()) : nullptr; break;
    case IdGoCauses: target = edCauses.handle(); break;
    case IdGoCause: target = edCause.handle(); break;
    default: break;
    }
    if (target == nullptr)
        return;
    // From a window beside this one, the key brings this one forward.
    if (GetActiveWindow() != hwnd_)
        SetActiveWindow(hwnd_);
    SetFocus(target);
    scrollIntoView({target});
}

// Scrolls the design as little as shows every one of `controls` whole,
// their bottom rather than their top where the window is too short for
// all of them (Search lies lowest).
void TfBacterio::scrollIntoView(std::initializer_list<HWND> controls)
{
    if (!scrolled_.scrolls())
        return;
    RECT wanted{};
    for (HWND control : controls) {
        RECT place{};
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&place), 2);
        UnionRect(&wanted, &wanted, &place);
    }
    RECT client{};
    GetClientRect(hwnd_, &client);
    const auto shift = [](LONG low, LONG high, LONG room) {
        if (high > room)
            return high - room;
        return low < 0 ? low : 0L;
    };
    const POINT scrolled = scrolled_.scrolled();
    scrolled_.scrollTo(scrolled.x + shift(wanted.left, wanted.right, client.right),
                       scrolled.y + shift(wanted.top, wanted.bottom, client.bottom));
}

HBRUSH TfBacterio::colourOf(HWND control, HDC dc)
{
    if (control == Memo1.handle()) {
        SetBkColor(dc, Cream);
        return creamBrush_;
    }
    if (control == loadNotice.handle())
        return noticeColours(dc);
    if (control == edCauses.handle() || control == edCause.handle())
        return answerColours(dc, answerStaleShown_, COLOR_WINDOW);
    return nullptr;
}

void TfBacterio::onDpiChanged(unsigned dpi, const RECT& suggested)
{
    dpi_ = dpi;
    applyFonts();
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    layOut();
    placeInWorkArea();
    tooltips_.setLook(dpi_, fonts_.normal, fonts_.bold);
}

// The design's place and size stay where the screen has room for them,
// moved into its monitor's work area where it would reach past it. Where
// the design is larger than the work area, the window starts at the work
// area's top left, as large as the area, and scrolls; it can then be
// resized and maximised.
void TfBacterio::placeInWorkArea()
{
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    const RECT area = workAreaOf(frame);
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;
    const bool scrolls = frameSize_.cx > width || frameSize_.cy > height;
    scrolled_.setScrolls(scrolls);
    SetWindowLongPtrW(hwnd_, GWL_STYLE,
                      (GetWindowLongPtrW(hwnd_, GWL_STYLE) & ~static_cast<LONG_PTR>(ScrollingWindowStyle))
                          | (scrolls ? ScrollingWindowStyle : WindowStyle));
    constexpr UINT how = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    if (!scrolls) {
        ShowScrollBar(hwnd_, SB_BOTH, FALSE);
        SetWindowPos(hwnd_, nullptr, 0, 0, frameSize_.cx, frameSize_.cy, SWP_NOMOVE | how);
        keepInsideWorkArea(hwnd_);
        return;
    }
    // The status bar becomes the design's last row and scrolls with it: kept
    // at the window's bottom, it would lie over the controls scrolled under it.
    const int barHeight = statusBar.height();
    SetWindowLongPtrW(statusBar.handle(), GWL_STYLE,
                      GetWindowLongPtrW(statusBar.handle(), GWL_STYLE) | CCS_NOPARENTALIGN | CCS_NORESIZE);
    const POINT scrolled = scrolled_.scrolled();
    const SIZE content = scrolled_.content();
    SetWindowPos(statusBar.handle(), nullptr, -scrolled.x, content.cy - barHeight - scrolled.y, content.cx, barHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // A scroll bar along one side takes room from the other: the window is
    // wider by the vertical bar where it is cut in height, so that it need
    // not scroll sideways too where the screen has that width.
    SIZE wanted = scrolled_.frameSize(dpi_, WindowExtendedStyle);
    if (wanted.cy > height)
        wanted.cx += GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_);
    if (wanted.cx > width)
        wanted.cy += GetSystemMetricsForDpi(SM_CYHSCROLL, dpi_);
    SetWindowPos(hwnd_, nullptr, area.left, area.top, std::min(wanted.cx, width), std::min(wanted.cy, height), how);
    scrolled_.showScrollBars();
}

// What a window beside this one must leave in sight, on the screen: the
// answers, Search and the feature groups, hidden ones too, since a mode
// chosen later shows its group where the window beside already is.
RECT TfBacterio::keptClear() const
{
    return screenPlaceOf({edCauses.handle(), edCause.handle(), btSearch.handle(), rgStain.box(), rgWall.box(),
                          rgShape.box(), rgGrowth.box()});
}

// What no window beside may cover, wherever the screen leaves it a place.
RECT TfBacterio::essentialClear() const
{
    return screenPlaceOf({edCauses.handle(), edCause.handle(), btSearch.handle()});
}

template <typename Handler>
void TfBacterio::runGuarded(Handler handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        reportError(hwnd_, error);
    } catch (...) {
        reportError(hwnd_, std::runtime_error("Unknown error"));
    }
}

// --- handlers ---

void TfBacterio::FormCreate()
{
    // The cell-wall group takes the stain group's place; the window is laid
    // out when it is created.
    wallLeft_ = design::rgStain.left;
    GetSystemTimeAsFileTime(&readAt_);
    logic_.load(folder_);
    logic_.fillInfections();
    showInfections();
    logic_.fillConditions();
    showConditions();
}

void TfBacterio::cobSelectionChange()
{
    logic_.pickScenario(cobSelection.selected());
    showInfections();
    showConditions();
    showAnswerStale();
}

void TfBacterio::cobActualChange()
{
    logic_.pickInfection(cobActual.selected());
    showConditions();
    showAnswerStale();
}

void TfBacterio::cobActual2Change()
{
    logic_.pickCondition(cobActual2.selected());
    showAnswerStale();
}

void TfBacterio::btSearchClick()
{
    const SearchResult result = logic_.search();
    edCauses.setBytes(result.causes);
    edCause.setBytes(result.cause);
    scrollIntoView({edCauses.handle(), edCause.handle(), btSearch.handle()});
    session_.searched();
    // The search's note takes the place of any confirmation.
    searchNote_ = searchStatusText(session_.explanation());
    KillTimer(hwnd_, ConfirmationTimer);
    showStatus();
    EnableMenuItem(menu_, IdFileCopySummary, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(menu_, IdFilePrintSummary, MF_BYCOMMAND | MF_ENABLED);
    showAnswerStale();
    if (candidates_ && candidates_->isVisible())
        candidates_->show(session_.candidatesAnswer());
}

void TfBacterio::mFileCopySummaryClick()
{
    const std::string summary = caseSummary();
    if (summary.empty())
        return;
    const bool copied = putOnClipboard(hwnd_, withWindowsLineEnds(summary));
    if (copied)
        session_.summaryTaken();
    confirm(copied ? SummaryCopied : ClipboardBusy);
}

void TfBacterio::mFilePrintSummaryClick()
{
    const std::vector<SummaryLine> summary = caseSummaryLines();
    if (summary.empty())
        return;
    const std::optional<ChosenPrinter> printer = choosePrinter(hwnd_);
    if (!printer)
        return;
    const bool printed = printCaseSummary(printer->dc, summary, std::wstring(SummaryDocumentName));
    DeleteDC(printer->dc);
    const std::string name = narrow(printer->name);
    if (!printed) {
        // The status bar says it too, after the box is gone.
        const std::string failure = summaryNotPrintedText(name);
        confirm(failure);
        showBox(hwnd_, {BoxIcon::Error, {std::string(CaseSummaryTitle), failure, {}}, BoxButtons::Ok});
        return;
    }
    session_.summaryTaken();
    confirm(summaryPrintedText(name));
}

void TfBacterio::mFileExitClick()
{
    SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void TfBacterio::mViewCandidatesClick()
{
    const bool first = candidates_ == nullptr;
    if (first)
        candidates_ = std::make_unique<CandidatesWindow>(
            hwnd_, dpi_, [this](std::size_t test, std::optional<bool> positive) { record(test, positive); });
    if (!candidates_->isVisible()) {
        candidates_->show(session_.candidatesAnswer());
        candidates_->showAnswerStale(logic_.answerIsStale());
        if (first)
            placeCompanion(candidates_->handle(), hwnd_, keptClear(), essentialClear(), CandidatesSizes, dpi_);
    }
    candidates_->open();
}

void TfBacterio::mOptionsId1Click() { chooseMode(StainShape); }
void TfBacterio::mOptionsId2Click() { chooseMode(StainShapeGrowth); }
void TfBacterio::mOptionsId3Click() { chooseMode(WallShape); }
void TfBacterio::mOptionsId4Click() { chooseMode(WallShapeGrowth); }

void TfBacterio::mHelpUsingClick()
{
    if (guide_ == nullptr) {
        guide_ = std::make_unique<GuideWindow>(hwnd_);
        placeCompanion(guide_->handle(), hwnd_, keptClear(), essentialClear(), GuideSizes, dpi_);
    }
    guide_->open();
}

void TfBacterio::mHelpAboutClick()
{
    showBox(hwnd_, aboutBox());
}

// --- the logic's state onto the controls ---

void TfBacterio::chooseMode(int mode)
{
    logic_.chooseMode(mode);
    showMode();
    showAnswerStale();
}

void TfBacterio::showInfections()
{
    cobActual.clear();
    for (const InfectionEntry& entry : logic_.infectionEntries())
        cobActual.add(entry.name, static_cast<LPARAM>(entry.row));
    cobActual.select(logic_.infectionIndex());
    cobActual.fitOpenWidth();
}

void TfBacterio::showConditions()
{
    const bool visible = logic_.conditionsVisible();
    if (visible) {
        const std::vector<std::string>& entries = logic_.conditionEntries();
        cobActual2.clear();
        for (std::size_t i = 0; i < entries.size(); ++i)
            cobActual2.add(entries[i], static_cast<LPARAM>(i));
        cobActual2.select(logic_.conditionIndex());
        cobActual2.fitOpenWidth();
    }
    // Hidden, the list keeps its entries and choice.
    cobActual2.setVisible(visible);
    conditionLabel.setVisible(visible);
}

void TfBacterio::showMode()
{
    const std::array<bool, 4> marks = modeCheckMarks(logic_.mode());
    const int items[] = {IdOptionsId1, IdOptionsId2, IdOptionsId3, IdOptionsId4};
    for (std::size_t i = 0; i < marks.size(); ++i)
        CheckMenuItem(menu_, static_cast<UINT>(items[i]), MF_BYCOMMAND | (marks[i] ? MF_CHECKED : MF_UNCHECKED));
    const GroupVisibility groups = visibleGroups(logic_.mode());
    // Hidden before shown: the stain and cell-wall groups share one place.
    for (auto [group, visible] : {std::pair{&rgStain, groups.stain}, std::pair{&rgWall, groups.wall},
                                  std::pair{&rgShape, groups.shape}, std::pair{&rgGrowth, groups.growth}}) {
        if (!visible)
            group->setVisible(false);
    }
    for (auto [group, visible] : {std::pair{&rgStain, groups.stain}, std::pair{&rgWall, groups.wall},
                                  std::pair{&rgShape, groups.shape}, std::pair{&rgGrowth, groups.growth}}) {
        if (visible && !group->isVisible())
            group->setVisible(true);
    }
}

void TfBacterio::showAnswerStale()
{
    const bool stale = logic_.answerIsStale();
    if (candidates_)
        candidates_->showAnswerStale(stale);
    if (stale == answerStaleShown_)
        return;
    answerStaleShown_ = stale;
    KillTimer(hwnd_, ConfirmationTimer);
    showStatus();
    InvalidateRect(edCauses.handle(), nullptr, TRUE);
    InvalidateRect(edCause.handle(), nullptr, TRUE);
}

void TfBacterio::showStatus()
{
    statusBar.setText(answerStaleShown_ ? StaleAnswerNote : std::string_view(searchNote_));
}

// A command's confirmation, for a few seconds; then the status bar shows
// the window's state again.
void TfBacterio::confirm(std::string_view note)
{
    statusBar.setText(note);
    SetTimer(hwnd_, ConfirmationTimer, ConfirmationTime, nullptr);
}

void TfBacterio::record(std::size_t test, std::optional<bool> positive)
{
    session_.record(test, positive);
    if (candidates_)
        candidates_->show(session_.candidatesAnswer());
}

bool TfBacterio::mayQuit()
{
    if (!session_.quittingLosesResults())
        return true;
    return showBox(hwnd_, {BoxIcon::Warning, session_.quitQuestion(), BoxButtons::YesNo}) == BoxAnswer::Yes;
}

ReferenceFileStamp TfBacterio::referenceFile(std::string_view name) const
{
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    const std::wstring path = (logic_.folder() / std::filesystem::path(widen(name))).wstring();
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes) == FALSE)
        return {std::string(name), "", false};
    const bool changed = CompareFileTime(&attributes.ftLastWriteTime, &readAt_) > 0;
    return {std::string(name), localDateTime(attributes.ftLastWriteTime), changed};
}

std::vector<SummaryLine> TfBacterio::caseSummaryLines() const
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return session_.caseSummary(localDateTime(now), [this](std::string_view name) { return referenceFile(name); });
}

std::string TfBacterio::caseSummary() const
{
    return plainText(caseSummaryLines());
}

void TfBacterio::showLoadNotice()
{
    // What a failed load left out, and what the checks found wrong in what
    // was loaded.
    const std::string notice = referenceNotice(logic_, startAdvice());
    if (!notice.empty())
        loadNotice.setBytes(notice);
    loadNotice.setVisible(!notice.empty());
}
