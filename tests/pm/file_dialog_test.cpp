/*
 * Tests WinFileDlg from the caller's record to the presenter and back, with a presenter that
 * answers in place of a person. WinFileDlg hands the presenter a FileRequest, the presenter
 * completes it, and the outcome lands in lReturn and szFullFile. One record serves three calls in
 * turn, so what one call leaves in it matters to the next.
 */
#include "platform/pm/file_dialog.h"
#include "platform/pm/presenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Answers every file dialog at once with a fixed choice and remembers what it was asked.
class AnsweringPresenter : public pm::Presenter {
public:
    std::string choice;
    LONG answer = DID_OK;
    pm::FileRequest asked;

    void WindowChanged(HWND) override { }
    void WindowDestroyed(HWND) override { }
    void ShowBox(pm::BoxRequest* request) override { pm::CompleteBox(request, MBID_OK); }
    LONG ScreenWidth() override { return 800; }
    LONG ScreenHeight() override { return 600; }
    POINTL PointerPos() override { return {}; }
    void Alarm() override { }
    void ShowFileDialog(pm::FileRequest* request) override
    {
        // The fields are copied before the request is completed, so the test can compare them
        // after WinFileDlg has returned.
        asked.title = request->title;
        asked.full_file = request->full_file;
        asked.save_as = request->save_as;
        CompleteFileDialog(request, answer, choice);
    }
};

TEST(FileDialog, AnswerAndRequestTravelThroughTheRecord)
{
    HMQ hmq = WinCreateMsgQueue(1, 0);
    FILEDLG fd;
    fd.fl = FDS_SAVEAS_DIALOG | FDS_CENTER;
    fd.pszTitle = "Parameterfile speichern";
    std::strcpy(fd.szFullFile, "/data/*.bpr");
    EXPECT_EQ(WinFileDlg(HWND_DESKTOP, 0, &fd), 0u); // no presenter: not shown, cancelled
    EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_CANCEL));

    AnsweringPresenter presenter;
    presenter.choice = "/data/kurve.bpr";
    pm::SetPresenter(&presenter);
    EXPECT_NE(WinFileDlg(HWND_DESKTOP, 0, &fd), 0u);
    EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_OK));
    EXPECT_STREQ(fd.szFullFile, "/data/kurve.bpr");
    EXPECT_EQ(presenter.asked.full_file, "/data/*.bpr");
    EXPECT_TRUE(presenter.asked.save_as);

    // A chosen name longer than the record holds is refused, not cut to another name.
    presenter.choice = "/" + std::string(CCHMAXPATH, 'x');
    // The call before left the chosen name here; the pattern is put back to show that a refusal
    // leaves it alone.
    std::strcpy(fd.szFullFile, "/data/*.bpr");
    WinFileDlg(HWND_DESKTOP, 0, &fd);
    EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_CANCEL));
    EXPECT_STREQ(fd.szFullFile, "/data/*.bpr");
    // The presenter is a local, so it must be unset before it goes out of scope.
    pm::SetPresenter(nullptr);
    WinDestroyMsgQueue(hmq);
}

} // namespace
