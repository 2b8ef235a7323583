#include "win32/bacterio.h"

#include <commctrl.h>

#include <array>
#include <exception>
#include <stdexcept>
#include <utility>

#include "data/captions.h"
#include "win32/message_boxes.h"
#include "win32/resource.h"
#include "win32/text.h"

using namespace velmoran;
using namespace velmoran::win32;

TfBacterio* fBacterio = nullptr;

namespace {

constexpr wchar_t WindowClassName[] = L"TfBacterio";
constexpr char WindowCaption[] = "Basic Bacterial Identification";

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
constexpr COLORREF NoticeAmber = RGB(255, 238, 196);

template <std::size_t N>
std::vector<std::string_view> itemsOf(const std::array<std::string_view, N>& captions)
{
    return {captions.begin(), captions.end()};
}

HFONT designFont(const LOGFONTW& base, int designHeight, unsigned dpi, bool bold, bool underlined)
{
    LOGFONTW font = base;
    // A negative height is the character height, without the leading.
    font.lfHeight = -scaled(designHeight, dpi);
    font.lfWidth = 0;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfUnderline = underlined ? TRUE : FALSE;
    font.lfItalic = FALSE;
    return CreateFontIndirectW(&font);
}

void registerWindowClass(WNDPROC windowProc)
{
    static bool registered = false;
    if (registered)
        return;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = WindowClassName;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_VELMORAN));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VELMORAN), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    if (RegisterClassExW(&windowClass) == 0)
        throw std::runtime_error("The main window's class cannot be registered");
    registered = true;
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

// --- Fonts ---

namespace velmoran::win32 {

Fonts::Fonts(unsigned dpi)
{
    // The platform's default face (Segoe UI on Windows), at the design's sizes.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    normal = designFont(metrics.lfMessageFont, design::FontHeight, dpi, false, false);
    title = designFont(metrics.lfMessageFont, design::TitleFontHeight, dpi, true, false);
    underlined = designFont(metrics.lfMessageFont, design::FontHeight, dpi, false, true);
}

Fonts& Fonts::operator=(Fonts&& other) noexcept
{
    std::swap(normal, other.normal);
    std::swap(title, other.title);
    std::swap(underlined, other.underlined);
    std::swap(condensed_, other.condensed_);
    return *this;
}

Fonts::~Fonts()
{
    for (HFONT font : {normal, title, underlined}) {
        if (font != nullptr)
            DeleteObject(font);
    }
    for (HFONT font : condensed_)
        DeleteObject(font);
}

HFONT Fonts::fitting(HFONT base, const std::wstring& caption, int room)
{
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, base);
    // Measured as a control draws it: "&" marks the Alt letter and takes no room.
    const auto widthIn = [&](HFONT font) {
        SelectObject(dc, font);
        RECT bounds{};
        DrawTextW(dc, caption.c_str(), -1, &bounds, DT_CALCRECT | DT_SINGLELINE);
        return static_cast<int>(bounds.right - bounds.left);
    };
    HFONT chosen = base;
    if (const int natural = widthIn(base); natural > room) {
        TEXTMETRICW metrics{};
        SelectObject(dc, base);
        GetTextMetricsW(dc, &metrics);
        LOGFONTW font{};
        GetObjectW(base, sizeof font, &font);
        // Glyphs narrow about in proportion to the average width asked for:
        // start there, and narrow further only if rounding left it too wide.
        const int narrowest = metrics.tmAveCharWidth * 2 / 3;
        for (int width = metrics.tmAveCharWidth * room / natural; width >= narrowest; --width) {
            font.lfWidth = width;
            HFONT narrower = CreateFontIndirectW(&font);
            if (widthIn(narrower) <= room || width == narrowest) {
                condensed_.push_back(narrower);
                chosen = narrower;
                break;
            }
            DeleteObject(narrower);
        }
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return chosen;
}

}  // namespace velmoran::win32

// --- the window ---

TfBacterio::TfBacterio(const std::filesystem::path& folder)
    : folder_(folder)
    , creamBrush_(CreateSolidBrush(Cream))
    , noticeBrush_(CreateSolidBrush(NoticeAmber))
{
    fBacterio = this;
    registerWindowClass(&TfBacterio::windowProc);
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
}

TfBacterio::~TfBacterio()
{
    if (IsWindow(hwnd_))
        DestroyWindow(hwnd_);
    if (accelerators_ != nullptr)
        DestroyAcceleratorTable(accelerators_);
    DeleteObject(creamBrush_);
    DeleteObject(noticeBrush_);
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
    if (TranslateAcceleratorW(hwnd_, accelerators_, &message) != 0)
        return true;
    return IsDialogMessageW(hwnd_, &message) != 0;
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
    rgStain.create(parent, IdRgStain, "S&tain", itemsOf(StainCaptions), logic_.featureItem(Feature::Stain));
    rgShape.create(parent, IdRgShape, "Shap&e", itemsOf(ShapeCaptions), logic_.featureItem(Feature::Shape));
    rgGrowth.create(parent, IdRgGrowth, "&Growth requirements", itemsOf(GrowthCaptions),
                    logic_.featureItem(Feature::Growth));
    rgGrowth.setVisible(false);
    Label5.create(parent, IdLabel5, "&Most likely cause");
    edCause.createSingleLine(parent, IdEdCause, false);
    btSearch.createDefault(parent, IdBtSearch, "Sea&rch");
    Label4.create(parent, IdLabel4, "Possible &causes");
    edCauses.createMultiLine(parent, IdEdCauses, false, true);
    rgWall.create(parent, IdRgWall, "Cell &wall", itemsOf(WallCaptions), logic_.featureItem(Feature::Wall));
    rgWall.setVisible(false);
    loadNotice.createMultiLine(parent, IdLoadNotice, true, true);
    loadNotice.setVisible(false);
    statusBar.create(parent, IdStatusBar);
    conditionTip.create(parent, cobActual2.handle(), ConditionTip);
}

void TfBacterio::createMenu()
{
    menu_ = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, IdFileExit, L"E&xit\tCtrl+Q");
    HMENU identification = CreatePopupMenu();
    AppendMenuW(identification, MF_STRING | MF_CHECKED, IdOptionsId1, L"&Stain + shape");
    AppendMenuW(identification, MF_STRING, IdOptionsId2, L"Stain + shape + &growth");
    AppendMenuW(identification, MF_STRING, IdOptionsId3, L"&Cell wall + shape");
    AppendMenuW(identification, MF_STRING, IdOptionsId4, L"Cell &wall + shape + growth");
    HMENU options = CreatePopupMenu();
    AppendMenuW(options, MF_POPUP, reinterpret_cast<UINT_PTR>(identification), L"&Identification");
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, IdHelpUsing, L"&Using Velmoran\tF1");
    AppendMenuW(help, MF_STRING, IdHelpAbout, L"&About");
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(options), L"&Options");
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");
    SetMenu(hwnd_, menu_);
}

void TfBacterio::createAccelerators()
{
    // The same Alt letters as the Qt window. The labels' letters are
    // shortcuts here rather than dialog mnemonics: the dialog keys would skip
    // the lists, which the design keeps out of the Tab order.
    ACCEL keys[] = {
        {FCONTROL | FVIRTKEY, 'Q', IdFileExit},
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
    accelerators_ = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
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
    const auto captionOf = [](HWND control) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
        return text;
    };
    const auto fit = [&](HWND control, HFONT base, int designRoom) {
        SendMessageW(control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fonts_.fitting(base, captionOf(control), scaled(designRoom, dpi_))), TRUE);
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
                         reinterpret_cast<WPARAM>(fonts_.fitting(fonts_.normal, captionOf(group->item(i)), itemRoom)),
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
    // status bar at the bottom.
    statusBar.follow();
    const int noticeHeight = loadNotice.isVisible() ? scaled(d::LoadNoticeGrowth, dpi_) : 0;
    RECT frame{0, 0, scaled(d::ClientWidth, dpi_), scaled(d::ClientHeight, dpi_) + noticeHeight + statusBar.height()};
    AdjustWindowRectExForDpi(&frame, WindowStyle, TRUE, WindowExtendedStyle, dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    statusBar.follow();
}

// --- messages ---

LRESULT CALLBACK TfBacterio::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* window = static_cast<TfBacterio*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        window->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<TfBacterio*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->handleMessage(message, wParam, lParam);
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
    case WM_SIZE:
        statusBar.follow();
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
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
        if (code == CBN_SELCHANGE)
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
        if (code == BN_CLICKED)
            runGuarded([this] { btSearchClick(); });
        return;
    case IdFileExit: runGuarded([this] { mFileExitClick(); }); return;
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
            showStaleMark();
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
    if (target != nullptr)
        SetFocus(target);
}

HBRUSH TfBacterio::colourOf(HWND control, HDC dc)
{
    if (control == Memo1.handle()) {
        SetBkColor(dc, Cream);
        return creamBrush_;
    }
    if (control == loadNotice.handle()) {
        SetBkColor(dc, NoticeAmber);
        return noticeBrush_;
    }
    if (control == edCauses.handle() || control == edCause.handle()) {
        // An answer to earlier choices is dimmed; its text stays.
        SetTextColor(dc, GetSysColor(staleShown_ ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return GetSysColorBrush(COLOR_WINDOW);
    }
    return nullptr;
}

void TfBacterio::onDpiChanged(unsigned dpi, const RECT& suggested)
{
    dpi_ = dpi;
    applyFonts();
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    layOut();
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
    showStaleMark();
}

void TfBacterio::cobActualChange()
{
    logic_.pickInfection(cobActual.selected());
    showConditions();
    showStaleMark();
}

void TfBacterio::cobActual2Change()
{
    logic_.pickCondition(cobActual2.selected());
    showStaleMark();
}

void TfBacterio::btSearchClick()
{
    const SearchResult result = logic_.search();
    edCauses.setBytes(result.causes);
    edCause.setBytes(result.cause);
    showStaleMark();
}

void TfBacterio::mFileExitClick()
{
    SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void TfBacterio::mOptionsId1Click() { chooseMode(StainShape); }
void TfBacterio::mOptionsId2Click() { chooseMode(StainShapeGrowth); }
void TfBacterio::mOptionsId3Click() { chooseMode(WallShape); }
void TfBacterio::mOptionsId4Click() { chooseMode(WallShapeGrowth); }

void TfBacterio::mHelpUsingClick()
{
    showBox(hwnd_, helpBox());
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
    showStaleMark();
}

void TfBacterio::showInfections()
{
    cobActual.clear();
    for (const InfectionEntry& entry : logic_.infectionEntries())
        cobActual.add(entry.name, static_cast<LPARAM>(entry.row));
    cobActual.select(logic_.infectionIndex());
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

void TfBacterio::showStaleMark()
{
    const bool stale = logic_.answerIsStale();
    if (stale == staleShown_)
        return;
    staleShown_ = stale;
    statusBar.setText(stale ? StaleAnswerNote : std::string_view{});
    InvalidateRect(edCauses.handle(), nullptr, TRUE);
    InvalidateRect(edCause.handle(), nullptr, TRUE);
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
