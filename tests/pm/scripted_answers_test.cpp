/*
 * Checks that message boxes, file dialogs and colour dialogs are answered from a script, without a
 * user. A ScriptedAnswers object is filled with answers, the PM calls are made as a program would
 * make them, and Asked() gives the questions back in the order they came. Complaints go to a
 * handler that collects them in a vector. Unused answers are reported when the object ends, so the
 * vector is looked at again after the inner block. The last test has no handler and expects the
 * process to die.
 */
#include "platform/os2/codepage850.h"
#include "platform/pm/colour_dialog.h"
#include "platform/pm/file_dialog.h"
#include "platform/pm/scripted_answers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Copies szFullFile out whether or not the dialog was answered with OK; the pattern put into it
// beforehand is what the script records as the question's text.
LONG AskFile(const char* title, std::string* chosen = nullptr)
{
    FILEDLG fd;
    fd.fl = FDS_OPEN_DIALOG;
    fd.pszTitle = title;
    std::strcpy(fd.szFullFile, "/data/*.bpr");
    WinFileDlg(HWND_DESKTOP, 0, &fd);
    if (chosen)
        *chosen = fd.szFullFile;
    return fd.lReturn;
}

TEST(ScriptedAnswers, BoxesAndDialogsGetTheStatedAnswersFromAnyThreadAndAreRecorded)
{
    // Declared outside the block because the script's destructor still calls the handler that
    // writes to it.
    std::vector<std::string> failures;
    {
        pm::ScriptedAnswers script([&](const std::string& why) { failures.push_back(why); });
        script.Box("QUENDAL: Warnung", CP850("Wollen Sie trotzdem"), MBID_NO)
            .Box("QUENDAL: Warnung", "", MBID_YES)
            .File("Parameterfile laden", "/tmp/a.bpr")
            .FileCancelled("Parameterfile speichern")
            .Colour(0x12AB34)
            .ColourCancelled();
        const std::string question{
            CP850("Die Änderungen ... wurden möglicherweise noch nicht gespeichert. Wollen Sie trotzdem laden?")
                .view()};
        ULONG from_thread = 0;
        std::thread notebook(
            [&] { from_thread = WinMessageBox(HWND_DESKTOP, 0, question.c_str(), "QUENDAL: Warnung", 0, MB_YESNO); });
        // The join comes before the read, so a plain ULONG is enough for the result.
        notebook.join();
        EXPECT_EQ(from_thread, MBID_NO);
        // The first answer is used up; the second fits any text.
        EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, question.c_str(), "QUENDAL: Warnung", 0, MB_YESNO), MBID_YES);
        std::string chosen;
        EXPECT_EQ(AskFile("Parameterfile speichern"), static_cast<LONG>(DID_CANCEL)); // stated out of order
        EXPECT_EQ(AskFile("Parameterfile laden", &chosen), static_cast<LONG>(DID_OK));
        EXPECT_EQ(chosen, "/tmp/a.bpr");
        EXPECT_EQ(WinColourDlg(HWND_DESKTOP, 0xFFFFFF), 0x12AB34);
        EXPECT_EQ(WinColourDlg(HWND_DESKTOP, 0xFFFFFF), CLRDLG_CANCELLED);
        // Two boxes, two file dialogs and two colour dialogs in the order asked: index 3 is the
        // second file dialog, index 4 the first colour dialog.
        const std::vector<pm::Question> asked = script.Asked();
        ASSERT_EQ(asked.size(), 6u);
        EXPECT_EQ(asked[0].kind, pm::QuestionKind::Box);
        EXPECT_EQ(asked[0].text, question);
        EXPECT_EQ(asked[0].style, MB_YESNO);
        EXPECT_EQ(asked[3].title, "Parameterfile laden");
        EXPECT_EQ(asked[3].text, "/data/*.bpr");
        EXPECT_EQ(asked[4].rgb, 0xFFFFFFu);
        EXPECT_TRUE(failures.empty());
    }
    EXPECT_TRUE(failures.empty());
}

TEST(ScriptedAnswers, UnexpectedQuestionsAndUnusedAnswersFailClearlyAndNothingWaits)
{
    std::vector<std::string> failures;
    {
        pm::ScriptedAnswers script([&](const std::string& why) { failures.push_back(why); });
        // Neither answer fits its question: the box has the right title but another text, the file
        // dialog another title.
        script.Box("QUENDAL Warnung", CP850("überschreiben"), MBID_NO).File("Vorlage laden", "/tmp/t.bpr");
        // No answer fits: the box gets its default button, the file dialog is cancelled.
        EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, CP850("Das File a.bpr existiert.").c_str(), "QUENDAL Warnung", 0,
                                MB_YESNO | MB_DEFBUTTON2),
                  MBID_NO);
        EXPECT_EQ(AskFile("Parameterfile laden"), static_cast<LONG>(DID_CANCEL));
        EXPECT_EQ(WinColourDlg(HWND_DESKTOP, 0x0000AF), CLRDLG_CANCELLED);
        EXPECT_FALSE(script.Asked()[0].answered);
        ASSERT_EQ(failures.size(), 3u);
        EXPECT_EQ(failures[0], "unexpected message box titled \"QUENDAL Warnung\" with \"Das File a.bpr existiert.\"");
        EXPECT_EQ(failures[1], "unexpected file dialog titled \"Parameterfile laden\" with \"/data/*.bpr\"");
        EXPECT_EQ(failures[2], "unexpected colour dialog starting at 0x0000AF");
    }
    // Three failures came from the questions, two more from the unused answers at the end of the
    // block.
    ASSERT_EQ(failures.size(), 5u);
    EXPECT_EQ(failures[3], "expected message box titled \"QUENDAL Warnung\" with \"überschreiben\", never asked");
    EXPECT_EQ(failures[4], "expected file dialog titled \"Vorlage laden\", never asked");
}

TEST(ScriptedAnswersDeathTest, WithoutAHandlerAFailureEndsTheTestProgramLoudly)
{
    // The statement runs in a child process, whose error output must contain the text.
    EXPECT_DEATH(
        {
            pm::ScriptedAnswers script;
            WinMessageBox(HWND_DESKTOP, 0, "Text", "Unerwartet", 0, MB_OK);
        },
        "unexpected message box titled \"Unerwartet\"");
}

} // namespace
