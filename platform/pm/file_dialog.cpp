// The standard file dialog: the request goes to the presenter; the asking thread keeps serving
// sent messages until it is answered. A test's script answers first; without a presenter the
// dialog counts as cancelled.
#include "platform/pm/file_dialog.h"
#include "platform/pm/model.h"

#include <cstring>

using namespace pm;

HWND WinFileDlg(HWND, HWND owner, FILEDLG* dialog)
{
    if (!dialog)
        return 0;
    FileRequest request;
    request.owner = owner;
    request.title = dialog->pszTitle ? dialog->pszTitle : "";
    request.full_file.assign(dialog->szFullFile, strnlen(dialog->szFullFile, sizeof dialog->szFullFile));
    request.save_as = (dialog->fl & FDS_SAVEAS_DIALOG) != 0;
    if (auto scripted = AskScript(
            [&](ScriptedAnswers& script) { return script.AnswerFile(owner, request.title, request.full_file); })) {
        request.answer = scripted->first;
        request.chosen = scripted->second;
    } else if (Presenter* presenter = CurrentPresenter()) {
        AwaitRequest(request, [&] { presenter->ShowFileDialog(&request); });
    } else {
        dialog->lReturn = DID_CANCEL;
        return 0;
    }
    dialog->lReturn = request.answer;
    if (request.answer == static_cast<LONG>(DID_OK)) {
        if (request.chosen.size() >= sizeof dialog->szFullFile) {
            dialog->lReturn = DID_CANCEL; // a name that does not fit is not cut to another name
            return 1;
        }
        std::memcpy(dialog->szFullFile, request.chosen.c_str(), request.chosen.size() + 1);
    }
    return 1;
}
