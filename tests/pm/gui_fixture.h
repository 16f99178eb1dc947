// What the presenter tests share: Qt and the layer on the test's thread, a pump that runs both
// until a condition holds, and pictures saved where a person can look at them.
#pragma once

#include "platform/pm/pm.h"
#include "platform/pm/qt/qt_presenter.h"
#include "tests/common/wait_until.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace pm_test {

// Runs Qt and the thread's messages until `done` holds or two seconds pass.
inline bool RunUntil(const std::function<bool()>& done)
{
    constexpr ULONG kMarker = WM_USER + 77;
    return wait_until::Until(done, std::chrono::seconds(2), [] {
        QCoreApplication::processEvents();
        WinPostMsg(NULLHANDLE, kMarker, 0, 0);
        QMSG msg;
        while (WinGetMsg(0, &msg, 0, 0, 0) && msg.msg != kMarker)
            WinDispatchMsg(0, &msg);
        WinWaitServing(5);
    });
}

// The first visible top-level widget of type T, or null.
template <typename T>
T* ShownTopLevel()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<T*>(top); candidate && candidate->isVisible())
            return candidate;
    return nullptr;
}

// The folder the tests' pictures are kept in to be looked at, one per user: a picture another user's
// run left under the same name cannot be replaced.
inline std::filesystem::path PictureFolder()
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / ("quendal-pictures-" + std::to_string(getuid()));
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

// Saves the picture as PNG in the picture folder, prints where, and checks with netpbm that the
// file is a picture of the expected size.
inline void SavePicture(const QImage& picture, const std::string& name)
{
    ASSERT_FALSE(picture.isNull()) << name;
    const auto path = PictureFolder() / (name + ".png");
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG"));
    std::printf("picture: %s\n", path.c_str());
    const std::string command = "pngtopnm '" + path.string() + "' 2>/dev/null | head -c 20";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char header[64] = {};
    const size_t n = fread(header, 1, sizeof header - 1, pipe);
    pclose(pipe);
    if (n == 0)
        return; // no netpbm on this machine
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(header, "P6 %d %d", &w, &h), 2) << header;
    EXPECT_EQ(w, picture.width());
    EXPECT_EQ(h, picture.height());
}

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hmq_ = WinCreateMsgQueue(1, 0);
        ASSERT_TRUE(pm::StartQtPresenter(argc_, argv_));
        pm::SetOffscreenBoxesAnswered(false);
    }
    void TearDown() override
    {
        pm::SetOffscreenBoxesAnswered(true);
        pm::StopQtPresenter();
        WinDestroyMsgQueue(hmq_);
    }
    int argc_ = 1;
    char name_[16] = "pm_gui_tests";
    char* argv_[2] = {name_, nullptr};
    HMQ hmq_ = 0;
};

} // namespace pm_test
