// The floor for scripts/bench-windows: velmoran.exe's window without
// Velmoran. The same manifest, icon and version resources, the same menu
// and shortcuts, the same fonts (condensed where a caption needs it), the
// same controls in the same places at the monitor's density, the scenario
// list filled; but no reference file is read, no list of infections is
// made, and there is no search. Whatever velmoran.exe takes beyond this
// window's start-up is what Velmoran itself costs.
#include <windows.h>

#include <commctrl.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/captions.h"
#include "win32/controls.h"
#include "win32/control_ids.h"
#include "win32/menu.h"
#include "win32/fonts.h"
#include "win32/resource.h"
#include "win32/text.h"

using namespace velmoran;
using namespace velmoran::win32;

namespace {

// Registration and creation both take the name from here, because CreateWindowExW finds the class
// by it.
constexpr wchar_t ClassName[] = L"SameControlsWindow";
// There is no sizing border and no maximise box, so the layout is worked out once in WinMain and
// no WM_SIZE handling is needed. The same style goes to AdjustWindowRectExForDpi, which has to
// know the real frame to compute its size.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD ExtendedStyle = WS_EX_CONTROLPARENT;

// Turns a caption array of some length into the vector that the radio groups take. Only the views
// are copied, so the characters they refer to must outlive the vector.
template <std::size_t N>
std::vector<std::string_view> itemsOf(const std::array<std::string_view, N>& captions)
{
    return {captions.begin(), captions.end()};
}

// Handles nothing but the end of the program. The WM_COMMAND messages that the menu, the shortcuts
// and the search button send here fall through to DefWindowProcW, so using them has no effect and
// adds no work to what is measured.
LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Reads a control's caption back from Windows, so that fitting measures the very text the control
// holds, with any ampersand that marks an access key.
std::wstring captionOf(HWND control)
{
    // GetWindowTextLengthW leaves out the terminating null, but GetWindowTextW needs room for it.
    // A caption of 5 characters gets a buffer of 6, and the second resize cuts it back to the 5
    // that were copied. An empty caption ends as an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    // The status bar's window class comes from the common controls library and has to be
    // registered before a control of that class is created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_VELMORAN));
    // The small icon is loaded at the size the system uses for it, so that the large one need not
    // be shrunk for the title bar.
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VELMORAN), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    RegisterClassExW(&windowClass);
    // The size is provisional. The final one depends on the monitor's density and the status bar's
    // height, and both are known only once the window and its controls exist.
    HWND window = CreateWindowExW(ExtendedStyle, ClassName, L"Same controls window", Style, design::WindowLeft,
                                  design::WindowTop, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    // Asked of the window itself, since the density depends on the monitor it was created on. The
    // fonts, places and frame below are all scaled by this one value.
    const unsigned dpi = GetDpiForWindow(window);
    SetMenu(window, createMainMenu());
    HACCEL accelerators = createAccelerators().main;

    Label title, label1, label2, label3, label4, label5, conditionLabel;
    TextField memo, cause, causes, notice;
    ComboBox selection, actual, condition;
    RadioGroup stain, shape, growth, wall;
    Button search;
    StatusBar status;
    title.create(window, IdStaticText1, "Basic Bacterial Identification.", SS_CENTER | SS_NOPREFIX);
    memo.createMultiLine(window, IdMemo1, false, false);
    memo.setBytes(
        "A given clinical infection scenario may be associated with a certain number of bacteria, that may be "
        "considered as the most probable cause of the infection. A basic bacterial identification, based on the "
        "staining method, the shape of the microorganism and the microorganisms growth requirements can give "
        "precious information, that allows a doctor to  eliminate those microorganisms, that haven't the features "
        "observed, in order to identify the most likely cause of the infection. ");
    // The access key of a static label moves the focus to the next control that can take it. Each
    // label with such a key is therefore created directly before its field, and a control put
    // between the two would take the key over. The order of creation is also the order in which
    // Tab visits the controls.
    conditionLabel.create(window, IdConditionLabel, "&Patient condition", SS_RIGHT);
    condition.create(window, IdCobActual2, false);
    label2.create(window, IdLabel2, "&Actual scenario");
    actual.create(window, IdCobActual, false);
    label1.create(window, IdLabel1, "&Scenario selection");
    selection.create(window, IdCobSelection, false);
    for (std::size_t i = 0; i < ScenarioCaptions.size(); ++i)
        selection.add(ScenarioCaptions[i], static_cast<LPARAM>(i));
    selection.select(0);
    label3.create(window, IdLabel3, "Bacteria features:", SS_LEFT | SS_NOPREFIX);
    stain.create(window, IdRgStain, "S&tain", itemsOf(StainCaptions), 0);
    shape.create(window, IdRgShape, "Shap&e", itemsOf(ShapeCaptions), 0);
    growth.create(window, IdRgGrowth, "&Growth requirements", itemsOf(GrowthCaptions), 2);
    // Hidden controls are still created, given fonts and placed like the visible ones, so their
    // cost stays in the measurement.
    growth.setVisible(false);
    label5.create(window, IdLabel5, "&Most likely cause");
    cause.createSingleLine(window, IdEdCause, false);
    search.createDefault(window, IdBtSearch, "Sea&rch");
    label4.create(window, IdLabel4, "Possible &causes");
    causes.createMultiLine(window, IdEdCauses, false, true);
    wall.create(window, IdRgWall, "Cell &wall", itemsOf(WallCaptions), 0);
    wall.setVisible(false);
    notice.createMultiLine(window, IdLoadNotice, true, true);
    notice.setVisible(false);
    status.create(window, IdStatusBar);

    // Declared at this level so that it lives through the message loop: a control given a font by
    // WM_SETFONT goes on using the caller's handle and makes no copy.
    Fonts fonts(dpi);
    for (Control* control : std::initializer_list<Control*>{&memo, &conditionLabel, &condition, &label2, &actual,
                                                             &label1, &selection, &label5, &cause, &search, &label4,
                                                             &causes, &notice, &status})
        control->setFont(fonts.normal);
    for (RadioGroup* group : {&stain, &shape, &growth, &wall})
        group->setFont(fonts.normal);
    title.setFont(fonts.title);
    label3.setFont(fonts.underlined);
    // Condensed where a caption needs it, as the window does.
    const auto fit = [&](HWND control, HFONT base, int room) {
        // Picks a font for the caption the control holds now and the room in pixels. It has to run
        // after the captions are set and after the plain fonts are handed out above, or those
        // would replace the fitted ones.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.fitting(base, captionOf(control), room)), TRUE);
    };
    for (auto [label, room] : {std::pair{&label1, design::Label1.width}, std::pair{&label2, design::Label2.width},
                               std::pair{&conditionLabel, design::conditionLabel.width},
                               std::pair{&label4, design::Label4.width}, std::pair{&label5, design::Label5.width}})
        fit(label->handle(), fonts.normal, scaled(room, dpi));
    // Apart from the loop above because its base font is the underlined one.
    fit(label3.handle(), fonts.underlined, scaled(design::Label3.width, dpi));
    // The part of a radio item's width that its mark takes: the system's check mark width at this
    // density and a gap of 6 design units. It is already in pixels, so it is subtracted after
    // scaling.
    const int markRoom = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + scaled(6, dpi);
    for (auto [group, rect] : {std::pair{&stain, design::rgStain}, std::pair{&shape, design::rgShape},
                               std::pair{&growth, design::rgGrowth}, std::pair{&wall, design::rgWall}}) {
        // The group's caption gives up 8 design units on either side, so a group 120 wide leaves
        // 104, which is then scaled to pixels.
        fit(group->box(), fonts.normal, scaled(rect.width - 2 * 8, dpi));
        for (int i = 0; i < group->count(); ++i)
            fit(group->item(i), fonts.normal, scaled(rect.width - 2 * design::RadioSideSpacing, dpi) - markRoom);
    }

    title.place(design::StaticText1, dpi);
    memo.place(design::Memo1, dpi);
    label1.place(design::Label1, dpi);
    selection.placeList(design::cobSelection, design::ComboEntryHeight, 12, dpi);
    label2.place(design::Label2, dpi);
    actual.placeList(design::cobActual, design::ComboEntryHeight, 12, dpi);
    conditionLabel.place(design::conditionLabel, dpi);
    condition.placeList(design::cobActual2, design::ComboEntryHeight, 12, dpi);
    label3.place(design::Label3, dpi);
    // Measured from the normal font and therefore already in pixels at this density. All four
    // groups share it.
    const int captionHeight = lineHeightOf(fonts.normal) + 1;
    stain.place(design::rgStain, dpi, captionHeight);
    shape.place(design::rgShape, dpi, captionHeight);
    growth.place(design::rgGrowth, dpi, captionHeight);
    // The cell wall group keeps its own top and size but takes the left edge of the stain group.
    // The change is made on a copy, because the design rectangle is shared.
    DesignRect wallPlace = design::rgWall;
    wallPlace.left = design::rgStain.left;
    wall.place(wallPlace, dpi, captionHeight);
    label4.place(design::Label4, dpi);
    causes.place(design::edCauses, dpi);
    label5.place(design::Label5, dpi);
    cause.place(design::edCause, dpi);
    search.place(design::btSearch, dpi);
    notice.place(design::loadNotice, dpi);
    // The bar is brought up to date before its height goes into the frame, and once more after
    // SetWindowPos has changed the client area it belongs to.
    status.follow();
    // This is the client area wanted: the design's size in pixels, with the status bar's height
    // added below it.
    RECT frame{0, 0, scaled(design::ClientWidth, dpi), scaled(design::ClientHeight, dpi) + status.height()};
    // Grows the client rectangle to the outer one, with TRUE counting in the menu bar. Left and
    // top become negative, which is why the size below is taken as differences: with borders of 8
    // pixels, left is -8 and right is the width plus 8, so the window is 16 wider than its client
    // area.
    AdjustWindowRectExForDpi(&frame, Style, TRUE, ExtendedStyle, dpi);
    // SWP_NOMOVE makes the two zeros count for nothing, so the window stays where it was created.
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    status.follow();

    // Shown only now that every control has its font and place, so the first painting already has
    // the final layout.
    ShowWindow(window, showCommand);
    // Paints the window at once instead of waiting until the message queue has run empty.
    UpdateWindow(window);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Shortcuts get the first look at a message, then the dialog keys such as Tab and the
        // access keys. A message that either has handled must not be dispatched as well, or the
        // key would act twice.
        if (TranslateAcceleratorW(window, accelerators, &message) != 0 || IsDialogMessageW(window, &message) != 0)
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DestroyAcceleratorTable(accelerators);
    return static_cast<int>(message.wParam);
}
