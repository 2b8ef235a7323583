/*
 * Runs two tooltip windows for the main window's controls, one for the choices with pictures and
 * one for the drop-down lists. Controls are registered first; the first mouse message that relay
 * accepts creates both windows and hands them their tools. Each tooltip asks for its text through
 * onNotify just before it shows, which also records the choice in showing_. The subclass procedure
 * uses that choice to enlarge the window, and custom drawing then adds the caption and picture in
 * the margins.
 */
#include "win32/choice_tooltips.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "win32/choice_pictures.h"
#include "win32/fonts.h"
#include "win32/text.h"
#include "window/choice_texts.h"

namespace velmoran::win32 {

namespace {

// In pixels at 96 ppi, as the picture's size.
constexpr int Gap = 6;
// Widths at which the texts wrap. A list's tooltip has no picture beside its text and may be
// wider.
constexpr int DescriptionWidth = 300;
constexpr int PlainWidth = 400;

// MulDiv rounds to the nearest pixel: 6 at 120 dpi is 7.5 and becomes 8.
int at96(int pixels, unsigned dpi)
{
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}

HWND createTooltip(HWND owner)
{
    // TTS_ALWAYSTIP shows the tooltip even while the owner is inactive, and TTS_NOPREFIX keeps an
    // ampersand in a text from being taken as a shortcut mark.
    return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

void addTool(HWND tooltip, HWND owner, HWND control, wchar_t* text)
{
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    // The tool is known by its control's handle, which comes back as idFrom in the notifications.
    // TTF_SUBCLASS is not set, so the tooltip sees the mouse only through relay.
    info.uFlags = TTF_IDISHWND;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = text;
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

bool isMouseMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP
        || message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_MBUTTONDOWN
        || message == WM_MBUTTONUP;
}

}  // namespace

ChoiceTooltips::~ChoiceTooltips()
{
    // The owner's destruction also destroys the tooltips it owns, hence the IsWindow checks. The
    // subclass goes first, because destroying the window sends messages that would otherwise still
    // reach this object.
    if (choiceTip_ != nullptr && IsWindow(choiceTip_))
        RemoveWindowSubclass(choiceTip_, &ChoiceTooltips::choiceTipProc, 1);
    for (HWND tooltip : {choiceTip_, plainTip_}) {
        if (tooltip != nullptr && IsWindow(tooltip))
            DestroyWindow(tooltip);
    }
}

void ChoiceTooltips::addChoice(HWND control, Feature group, int index)
{
    // Choices must be added before create, which registers only those present. showing_ also
    // points into this vector, and growth may move its elements.
    choices_.push_back({control, group, index, widen(velmoran::captionOf(group, index)),
                        widen(choiceDescription(group, index))});
}

void ChoiceTooltips::addList(HWND list, std::string utf8)
{
    plains_.push_back({list, widen(utf8)});
}

// Gives the list's own text when the chosen entry fits its field, the entry alone when it is cut
// off and there is no other text, and otherwise both with a blank line between. An entry that fits
// in a list without text gives an empty string, for which no tooltip shows.
std::wstring ChoiceTooltips::listTipOf(const Plain& list) const
{
    const int index = static_cast<int>(SendMessageW(list.control, CB_GETCURSEL, 0, 0));
    std::wstring entry;
    if (index >= 0) {
        // One more than the length, for the terminating null that CB_GETLBTEXT writes; its answer
        // then trims the string to the text alone.
        entry.resize(static_cast<std::size_t>(SendMessageW(list.control, CB_GETLBTEXTLEN, index, 0)) + 1);
        entry.resize(static_cast<std::size_t>(
            SendMessageW(list.control, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(entry.data()))));
    }
    // The entries are padded with blanks; the field cuts only the text.
    entry.erase(entry.find_last_not_of(L' ') + 1);
    // rcItem is the part of the closed list that shows the entry, without the arrow button.
    COMBOBOXINFO field{};
    field.cbSize = sizeof field;
    GetComboBoxInfo(list.control, &field);
    HDC dc = GetDC(list.control);
    // A device context fresh from GetDC has the system font, so the list's own must be selected to
    // measure what the field really shows.
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list.control, WM_GETFONT, 0, 0)));
    SIZE text{};
    GetTextExtentPoint32W(dc, entry.c_str(), static_cast<int>(entry.size()), &text);
    SelectObject(dc, previous);
    ReleaseDC(list.control, dc);
    if (text.cx <= field.rcItem.right - field.rcItem.left)
        return list.text;
    return list.text.empty() ? entry : entry + L"\r\n\r\n" + list.text;
}

void ChoiceTooltips::relay(const MSG& message)
{
    if (!isMouseMessage(message.message) || !isTool(message.hwnd))
        return;
    // Created before the message is passed on, so that the very first movement already counts for
    // the tooltip.
    create();
    MSG copy = message;
    const HWND tooltip = choiceOf(message.hwnd) != nullptr ? choiceTip_ : plainTip_;
    SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
}

void ChoiceTooltips::create()
{
    if (created())
        return;
    choiceTip_ = createTooltip(owner_);
    plainTip_ = createTooltip(owner_);
    // The choice's caption and description are asked for when it shows
    // (TTN_GETDISPINFO), so that the caption can head it.
    for (const Choice& choice : choices_)
        addTool(choiceTip_, owner_, choice.control, LPSTR_TEXTCALLBACKW);
    // A list's text depends on its chosen entry: asked for when it shows.
    for (const Plain& plain : plains_)
        addTool(plainTip_, owner_, plain.control, LPSTR_TEXTCALLBACKW);
    // The id 1 and the procedure together name this subclass, and the destructor must use the same
    // pair. The object's address travels along as self, so the object has to stay where it is.
    SetWindowSubclass(choiceTip_, &ChoiceTooltips::choiceTipProc, 1, reinterpret_cast<DWORD_PTR>(this));
    applyLook();
}

// The fonts are only referred to, here and by the tooltips, and must outlive their use. Before the
// tooltips exist the values are just kept, and create applies them.
void ChoiceTooltips::setLook(unsigned dpi, HFONT font, HFONT bold)
{
    dpi_ = dpi;
    font_ = font;
    bold_ = bold;
    if (created())
        applyLook();
}

void ChoiceTooltips::applyLook()
{
    if (font_ != nullptr) {
        SendMessageW(choiceTip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        SendMessageW(plainTip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    // The margins depend on the density and the bold font, so they are set again at each change of
    // look. Only the choice tooltip has them.
    RECT around = margins();
    SendMessageW(choiceTip_, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&around));
    // The width of the description, which the margins do not count.
    SendMessageW(choiceTip_, TTM_SETMAXTIPWIDTH, 0, at96(DescriptionWidth, dpi_));
    SendMessageW(plainTip_, TTM_SETMAXTIPWIDTH, 0, at96(PlainWidth, dpi_));
}

// The picture stands in the left margin, the caption, in bold, in the top
// one, and the description below it. The caption is drawn here rather than
// as the tooltip's title, which not every system sizes for a font larger
// than its own.
RECT ChoiceTooltips::margins() const
{
    const int gap = at96(Gap, dpi_);
    const int captionHeight = bold_ != nullptr ? lineHeightOf(bold_) : at96(16, dpi_);
    // Left, top, right, bottom. At 96 dpi with no bold font this is 88 + 12 = 100, 6 + 16 + 3 =
    // 25, 6 and 6.
    return {choicePictureSize(dpi_).cx + 2 * gap, gap + captionHeight + gap / 2, gap, gap};
}

// The height the tooltip needs at `width`: its caption and description, and
// never less than the picture.
int ChoiceTooltips::heightFor(const Choice& choice, int width) const
{
    const RECT around = margins();
    const int gap = at96(Gap, dpi_);
    HDC dc = GetDC(choiceTip_);
    const HGDIOBJ previous = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    // The description wraps at the window's width less the margins and a gap on each side, and
    // never at less than 1, which DrawTextW needs as a usable width.
    RECT text{0, 0, std::max<LONG>(1, width - around.left - around.right - 2 * gap), 0};
    DrawTextW(dc, choice.description.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(choiceTip_, dc);
    // At 96 dpi, with the top margin of 25, a description 16 high needs 25 + 16 + 6 + 12 = 59,
    // less than the picture's 48 + 18 = 66, so 66 is used. One 48 high needs 91.
    return std::max(static_cast<int>(choicePictureSize(dpi_).cy) + 3 * gap,
                    static_cast<int>(around.top + (text.bottom - text.top) + around.bottom) + 2 * gap);
}

LRESULT CALLBACK ChoiceTooltips::choiceTipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR self)
{
    // However the tooltip measured itself, it grows to what the picture
    // and the texts need.
    const auto& tooltips = *reinterpret_cast<const ChoiceTooltips*>(self);
    // This message comes before a new size takes effect, so a changed cy is what the window gets.
    // The height is only ever raised, and without a size change cy means nothing.
    if (message == WM_WINDOWPOSCHANGING && tooltips.showing_ != nullptr) {
        auto& place = *reinterpret_cast<WINDOWPOS*>(lParam);
        if ((place.flags & SWP_NOSIZE) == 0)
            place.cy = std::max(place.cy, tooltips.heightFor(*tooltips.showing_, place.cx));
    }
    return DefSubclassProc(tip, message, wParam, lParam);
}

bool ChoiceTooltips::onNotify(const NMHDR& header, LRESULT& result)
{
    if (header.hwndFrom == plainTip_ && plainTip_ != nullptr && header.code == TTN_GETDISPINFOW) {
        // The notification is answered by writing into the structure itself, hence the cast from
        // const.
        auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
        const auto list = std::find_if(plains_.begin(), plains_.end(), [&](const Plain& plain) {
            return reinterpret_cast<UINT_PTR>(plain.control) == info.hdr.idFrom;
        });
        // The tooltip is given only a pointer, so the text is kept in a member that outlives this
        // call.
        listTip_ = list != plains_.end() ? listTipOf(*list) : std::wstring();
        info.lpszText = listTip_.data();
        result = 0;
        return true;
    }
    if (header.hwndFrom != choiceTip_ || choiceTip_ == nullptr)
        return false;
    if (header.code == TTN_GETDISPINFOW) {
        auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
        if (const Choice* choice = choiceOf(reinterpret_cast<HWND>(info.hdr.idFrom))) {
            info.lpszText = const_cast<wchar_t*>(choice->description.c_str());
            // Set before the tooltip is sized, so that choiceTipProc measures for this choice and
            // not for the one shown before.
            showing_ = choice;
        }
        result = 0;
        return true;
    }
    if (header.code == NM_CUSTOMDRAW) {
        const auto& draw = reinterpret_cast<const NMTTCUSTOMDRAW&>(header);
        // Drawing takes two rounds: the first asks to be called again after the tooltip has
        // painted, and the second draws over the finished background and description.
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
            result = CDRF_NOTIFYPOSTPAINT;
            return true;
        }
        if (draw.nmcd.dwDrawStage == CDDS_POSTPAINT)
            drawCaptionAndPicture(draw);
        result = CDRF_DODEFAULT;
        return true;
    }
    return false;
}

void ChoiceTooltips::drawCaptionAndPicture(const NMTTCUSTOMDRAW& draw) const
{
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    // The tool on show is asked of the tooltip itself, which answers 0 when there is none.
    if (SendMessageW(choiceTip_, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&info)) == 0)
        return;
    const Choice* choice = choiceOf(reinterpret_cast<HWND>(info.uId));
    if (choice == nullptr)
        return;
    HDC dc = draw.nmcd.hdc;
    RECT client{};
    GetClientRect(choiceTip_, &client);
    const SIZE picture = choicePictureSize(dpi_);
    const int gap = at96(Gap, dpi_);
    // Centred in the height, but never closer to the top than the gap. In a client area 91 high
    // the picture starts at (91 - 48) / 2 = 21.
    const POINT origin{gap, std::max(gap, static_cast<int>(client.bottom - picture.cy) / 2)};
    // The tooltip's own background, which a theme may shade.
    const COLORREF background = GetPixel(dc, origin.x, origin.y);
    drawChoicePicture(dc, origin, choice->group, choice->index, dpi_,
                      background == CLR_INVALID ? GetSysColor(COLOR_INFOBK) : background);

    // Starts where margins() ends the left margin, so the caption lines up with the description;
    // the two must change together.
    RECT caption{picture.cx + 2 * gap, gap, client.right - gap, client.bottom};
    const HGDIOBJ previous = SelectObject(dc, bold_ != nullptr ? bold_ : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    DrawTextW(dc, choice->caption.c_str(), -1, &caption, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, previous);
}

std::wstring ChoiceTooltips::descriptionOf(HWND control) const
{
    const Choice* choice = choiceOf(control);
    return choice != nullptr ? choice->description : std::wstring();
}

std::wstring ChoiceTooltips::captionOf(HWND control) const
{
    const Choice* choice = choiceOf(control);
    return choice != nullptr ? choice->caption : std::wstring();
}

// The pointer leads into choices_ and holds only until a choice is added. Null means the control
// is no choice, though it may still be a list.
const ChoiceTooltips::Choice* ChoiceTooltips::choiceOf(HWND control) const
{
    const auto found = std::find_if(choices_.begin(), choices_.end(),
                                    [control](const Choice& choice) { return choice.control == control; });
    return found != choices_.end() ? &*found : nullptr;
}

bool ChoiceTooltips::isTool(HWND control) const
{
    return choiceOf(control) != nullptr
        || std::any_of(plains_.begin(), plains_.end(), [control](const Plain& plain) { return plain.control == control; });
}

}  // namespace velmoran::win32
