// The colour dialog: the request goes to the script or the presenter; the caller waits serving.
#include "platform/pm/colour_dialog.h"

#include "platform/pm/model.h"

using namespace pm;

LONG WinColourDlg(HWND owner, ULONG rgb)
{
    ColourRequest request;
    request.owner = owner;
    request.rgb = rgb & 0xFFFFFF;
    if (auto scripted = AskScript([&](ScriptedAnswers& script) { return script.AnswerColour(owner, request.rgb); }))
        request.chosen = *scripted;
    else if (Presenter* presenter = CurrentPresenter())
        AwaitRequest(request, [&] { presenter->ShowColourDialog(&request); });
    return request.chosen ? static_cast<LONG>(*request.chosen & 0xFFFFFF) : CLRDLG_CANCELLED;
}
