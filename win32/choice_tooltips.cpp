#include "win32/choice_tooltips.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "data/captions.h"
#include "win32/choice_pictures.h"
#include "win32/design.h"
#include "win32/text.h"
#include "window/choice_texts.h"

namespace velmoran::win32 {

namespace {

// In pixels at 96 ppi, as the picture's size.
constexpr int Gap = 6;
constexpr int DescriptionWidth = 300;
constexpr int PlainWidth = 400;

std::string_view captionOf(Feature group, int index)
{
    const auto pick = [index](const auto& captions) -> std::string_view {
        if (index < 0 || static_cast<std::size_t>(index) >= captions.size())
            return {};
        return captions[static_cast<std::size_t>(index)];
    };
    switch (group) {
    case Feature::Stain: return pick(StainCaptions);
    case Feature::Wall: return pick(WallCaptions);
    case Feature::Shape: return pick(ShapeCaptions);
    case Feature::Growth: return pick(GrowthCaptions);
    }
    return {};
}

int at96(int pixels, unsigned dpi)
{
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}

HWND createTooltip(HWND owner)
{
    return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

void addTool(HWND tooltip, HWND owner, HWND control, wchar_t* text)
{
    TOOLINFOW info{};
    info.cbSize = sizeof info;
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
    for (HWND tooltip : {choiceTip_, plainTip_}) {
        if (tooltip != nullptr && IsWindow(tooltip))
            DestroyWindow(tooltip);
    }
}

void ChoiceTooltips::addChoice(HWND control, Feature group, int index)
{
    choices_.push_back({control, group, index, widen(velmoran::win32::captionOf(group, index)),
                        widen(choiceDescription(group, index))});
}

void ChoiceTooltips::addPlain(HWND control, std::string utf8)
{
    plains_.push_back({control, widen(utf8)});
}

void ChoiceTooltips::relay(const MSG& message)
{
    if (!isMouseMessage(message.message) || !isTool(message.hwnd))
        return;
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
    for (Plain& plain : plains_)
        addTool(plainTip_, owner_, plain.control, plain.text.data());
    applyLook();
}

void ChoiceTooltips::setLook(unsigned dpi, HFONT font)
{
    dpi_ = dpi;
    font_ = font;
    if (created())
        applyLook();
}

void ChoiceTooltips::applyLook()
{
    if (font_ != nullptr) {
        SendMessageW(choiceTip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        SendMessageW(plainTip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    // The picture stands in the left margin, the text to its right; the
    // text is never lower than the picture.
    const SIZE picture = choicePictureSize(dpi_);
    const int gap = at96(Gap, dpi_);
    RECT margins{picture.cx + 2 * gap, gap, gap, gap};
    SendMessageW(choiceTip_, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
    SendMessageW(choiceTip_, TTM_SETMAXTIPWIDTH, 0, at96(DescriptionWidth, dpi_) + margins.left);
    SendMessageW(plainTip_, TTM_SETMAXTIPWIDTH, 0, at96(PlainWidth, dpi_));
}

bool ChoiceTooltips::onNotify(const NMHDR& header, LRESULT& result)
{
    if (header.hwndFrom != choiceTip_ || choiceTip_ == nullptr)
        return false;
    if (header.code == TTN_GETDISPINFOW) {
        auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
        if (const Choice* choice = choiceOf(reinterpret_cast<HWND>(info.hdr.idFrom))) {
            info.lpszText = const_cast<wchar_t*>(choice->description.c_str());
            SendMessageW(choiceTip_, TTM_SETTITLEW, TTI_NONE, reinterpret_cast<LPARAM>(choice->caption.c_str()));
        }
        result = 0;
        return true;
    }
    if (header.code == NM_CUSTOMDRAW) {
        const auto& draw = reinterpret_cast<const NMTTCUSTOMDRAW&>(header);
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
            result = CDRF_NOTIFYPOSTPAINT;
            return true;
        }
        if (draw.nmcd.dwDrawStage == CDDS_POSTPAINT)
            drawPicture(draw);
        result = CDRF_DODEFAULT;
        return true;
    }
    return false;
}

void ChoiceTooltips::drawPicture(const NMTTCUSTOMDRAW& draw) const
{
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    if (SendMessageW(choiceTip_, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&info)) == 0)
        return;
    const Choice* choice = choiceOf(reinterpret_cast<HWND>(info.uId));
    if (choice == nullptr)
        return;
    RECT client{};
    GetClientRect(choiceTip_, &client);
    const SIZE picture = choicePictureSize(dpi_);
    const int gap = at96(Gap, dpi_);
    const POINT origin{gap, std::max(gap, static_cast<int>(client.bottom - picture.cy) / 2)};
    // The tooltip's own background, which a theme may shade.
    const COLORREF background = GetPixel(draw.nmcd.hdc, origin.x, origin.y);
    drawChoicePicture(draw.nmcd.hdc, origin, choice->group, choice->index, dpi_,
                      background == CLR_INVALID ? GetSysColor(COLOR_INFOBK) : background);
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
