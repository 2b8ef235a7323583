// The tooltips of the main window: each stain, cell-wall, shape and growth
// choice says what the user sees for it, with its caption and a small
// picture (win32/choice_pictures.h); the condition list says what a
// condition does; a list whose field cuts off its chosen entry shows the
// entry whole. The texts are the Qt window's (window/choice_texts.h).
//
// The tooltip windows are created when the pointer first rests on one of
// these controls, not with the main window: a user who never hovers pays
// nothing for them. The message loop passes the controls' mouse messages
// on (relay), which is how a tooltip learns where the pointer is.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "ident/search.h"

namespace velmoran::win32 {

class ChoiceTooltips {
public:
    ChoiceTooltips() = default;
    ChoiceTooltips(const ChoiceTooltips&) = delete;
    ChoiceTooltips& operator=(const ChoiceTooltips&) = delete;
    ~ChoiceTooltips();

    // The window whose controls these are, and which gets the tooltips'
    // notifications (onNotify).
    void setOwner(HWND owner) { owner_ = owner; }
    // `control` shows item `index` of `group`.
    void addChoice(HWND control, Feature group, int index);
    // The drop-down list `list` shows its chosen entry where its field cuts
    // it off, and `utf8` (which may be empty) below it.
    void addList(HWND list, std::string utf8);

    // A mouse message over one of the controls: creates the tooltips on
    // first use and passes the message on to them.
    void relay(const MSG& message);
    // Creates the tooltips now, if they are not yet.
    void create();
    bool created() const { return choiceTip_ != nullptr; }
    HWND choiceTip() const { return choiceTip_; }
    HWND plainTip() const { return plainTip_; }

    // The window's density and fonts changed: the tooltips follow.
    void setLook(unsigned dpi, HFONT font, HFONT bold);

    // WM_NOTIFY from one of the tooltips: the caption of the choice about
    // to show, and its picture; a list's text. True when handled, with
    // `result` set.
    bool onNotify(const NMHDR& header, LRESULT& result);

    // The description and caption of the choice `control` stands for;
    // empty when it is none.
    std::wstring descriptionOf(HWND control) const;
    std::wstring captionOf(HWND control) const;

private:
    struct Choice {
        HWND control;
        Feature group;
        int index;
        std::wstring caption;
        std::wstring description;
    };
    struct Plain {
        HWND control;
        std::wstring text;
    };

    const Choice* choiceOf(HWND control) const;
    std::wstring listTipOf(const Plain& list) const;
    bool isTool(HWND control) const;
    static LRESULT CALLBACK choiceTipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR self);
    void applyLook();
    RECT margins() const;
    int heightFor(const Choice& choice, int width) const;
    void drawCaptionAndPicture(const NMTTCUSTOMDRAW& draw) const;

    HWND owner_ = nullptr;
    std::vector<Choice> choices_;
    std::vector<Plain> plains_;
    HWND choiceTip_ = nullptr;
    HWND plainTip_ = nullptr;
    const Choice* showing_ = nullptr;  // the choice whose tooltip shows or is about to
    std::wstring listTip_;             // the text of the list's tooltip that shows
    unsigned dpi_ = 96;
    HFONT font_ = nullptr;
    HFONT bold_ = nullptr;
};

}  // namespace velmoran::win32
