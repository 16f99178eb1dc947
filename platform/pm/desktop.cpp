// What the desktop answers: system values, pointer position, alarms and message boxes.
#include "platform/os2/codepage850.h"
#include "platform/pm/model.h"

#include <algorithm>
#include <cstdio>

namespace pm {

namespace {

// Answers desktop queries from the presenter, or with fixed values when there is none, and runs
// message boxes. WinMessageBox asks the script first, then the presenter, and waits in
// AwaitRequest until CompleteBox delivers the answer. Open boxes are listed by serial under the
// model mutex, while each request lives on the stack of its waiting caller.
constexpr LONG kDefaultScreenWidth = 1024;
constexpr LONG kDefaultScreenHeight = 768;

} // namespace

ULONG DefaultBoxAnswer(ULONG style)
{
    // The low four bits select the set of buttons; MB_YESNO with MB_DEFBUTTON2 gives MBID_NO.
    const ULONG buttons = style & 0x000F;
    const bool second = (style & MB_DEFBUTTON2) != 0;
    switch (buttons) {
    case MB_OKCANCEL: return second ? MBID_CANCEL : MBID_OK;
    case MB_YESNO:
    case MB_YESNOCANCEL: return second ? MBID_NO : MBID_YES;
    default: return MBID_OK;
    }
}

ULONG DismissedBoxAnswer(ULONG style)
{
    // A Yes/No box has no Cancel button, so dismissing it counts as No.
    switch (style & 0x000F) {
    case MB_OK: return MBID_OK;
    case MB_YESNO: return MBID_NO;
    default: return MBID_CANCEL;
    }
}

void CompleteBox(BoxRequest* request, ULONG answer)
{
    // The answer is written inside the callback because the request may be gone after the call.
    CompleteRequest(request, [&](BoxRequest& r) { r.answer = answer; });
}

std::vector<ULONG> OpenBoxSerials()
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    // Serials stay harmless after their box has closed: AnswerBox then returns false.
    std::vector<ULONG> serials;
    for (BoxRequest* request : m.open_boxes)
        serials.push_back(request->serial);
    return serials;
}

std::string OpenBoxText(ULONG serial)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    for (BoxRequest* request : m.open_boxes)
        if (request->serial == serial)
            return request->caption + "\n" + request->text;
    return {};
}

bool AnswerBox(ULONG serial, ULONG answer)
{
    BoxRequest* found = nullptr;
    Presenter* presenter = nullptr;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        auto it = std::find_if(m.open_boxes.begin(), m.open_boxes.end(),
                               [&](BoxRequest* request) { return request->serial == serial; });
        if (it == m.open_boxes.end())
            return false;
        found = *it;
        // Removal under the mutex lets just one of two competing answers find the box, so it is
        // completed once.
        m.open_boxes.erase(it);
        presenter = m.presenter;
    }
    if (presenter)
        presenter->BoxClosed(serial);
    CompleteBox(found, answer); // the request may be gone once this returns
    return true;
}

void Presenter::CompleteFileDialog(FileRequest* request, LONG answer, const std::string& chosen)
{
    // Both fields are set in one callback, before the waiting caller can read them.
    CompleteRequest(request, [&](FileRequest& r) {
        r.answer = answer;
        r.chosen = chosen;
    });
}

void Presenter::CompleteColourDialog(ColourRequest* request, std::optional<ULONG> chosen)
{
    CompleteRequest(request, [&](ColourRequest& r) { r.chosen = chosen; });
}

} // namespace pm

using namespace pm;

LONG WinQuerySysValue(HWND, LONG index)
{
    Presenter* presenter = CurrentPresenter();
    switch (index) {
    case SV_CXSCREEN: return presenter ? presenter->ScreenWidth() : kDefaultScreenWidth;
    case SV_CYSCREEN: return presenter ? presenter->ScreenHeight() : kDefaultScreenHeight;
    case SV_CXDLGFRAME:
    case SV_CYDLGFRAME: return 3;
    case SV_CXSIZEBORDER:
    case SV_CYSIZEBORDER: return 4;
    case SV_CYTITLEBAR: return 22;
    case SV_CYMENU: return 22;
    default: return 0;
    }
}

BOOL WinQueryPointerPos(HWND, POINTL* point)
{
    if (!point)
        return FALSE;
    // Without a presenter the pointer is reported at 0, 0.
    Presenter* presenter = CurrentPresenter();
    *point = presenter ? presenter->PointerPos() : POINTL{};
    return TRUE;
}

BOOL WinAlarm(HWND, ULONG)
{
    if (Presenter* presenter = CurrentPresenter())
        presenter->Alarm();
    return TRUE;
}

ULONG WinMessageBox(HWND, HWND owner, const char* text, const char* caption, ULONG, ULONG style)
{
    BoxRequest request;
    request.owner = owner;
    request.caption = caption ? caption : "";
    request.text = text ? text : "";
    request.style = style;
    // A scripted answer returns before the box gets a serial or is listed as open.
    if (auto scripted = AskScript(
            [&](ScriptedAnswers& script) { return script.AnswerBox(owner, request.caption, request.text, style); }))
        return *scripted;
    Presenter* presenter = CurrentPresenter();
    if (!presenter) {
        // With nobody to ask, the box goes to stderr and the default button is taken.
        const ULONG answer = DefaultBoxAnswer(style);
        std::fprintf(stderr, "%s: %s\n", cp850::ToUtf8(request.caption).c_str(), cp850::ToUtf8(request.text).c_str());
        return answer;
    }
    AwaitRequest(request, [&] {
        {
            Model& m = TheModel();
            std::lock_guard lock(m.mutex);
            // The box is listed before it is shown, so an answer that arrives during ShowBox
            // already finds it.
            request.serial = m.next_box_serial++;
            m.open_boxes.push_back(&request);
        }
        presenter->ShowBox(&request);
    });
    return request.answer;
}
