// The "os2" device against the in-test server: window size, page wait, cursor, stream count.
#include "grelan/os2_device.h"
#include "pmwin_test_server.h"
#include "raster_device_helpers.h"
#include "platform/os2/beep.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Valid only for a stream on the "os2" device and only while it is open, since dev is cast without
// a check. The tests therefore call it inside the draw function.
PmWinBitmap& BitmapOf(PLStream* pls) { return *static_cast<Os2DevState*>(pls->dev)->bitmap; }

TEST(Os2Device, WindowSizeFollowsGeometryAndTheUsableScreen)
{
    TestServer server;
    struct Case {
        std::string geometry;
        int width, height;
    };
    // No geometry gives 640 x 480. A small request is raised to 48 x 50, and 1500x900 is brought
    // down to 1000 x 700. Width and height are limited separately: 1010x650 loses width only.
    const Case cases[] = {
        {"", 640, 480}, {"30x20", 48, 50}, {"1003x700", 1000, 700}, {"1010x650", 1000, 650}, {"1500x900", 1000, 700}};
    for (const auto& c : cases) {
        PlotOnDevice("os2", c.geometry, "", [&](PLStream* pls) {
            EXPECT_EQ(BitmapOf(pls).width, c.width) << c.geometry;
            EXPECT_EQ(BitmapOf(pls).height, c.height) << c.geometry;
            EXPECT_EQ(pls->termin, 1);
            // The physical limit is the last pixel's index, so it is one less than the width.
            EXPECT_EQ(pls->phyxma, c.width - 1);
        });
    }
}

TEST(Os2Device, OpensShowsAndClosesItsWindowThroughTheServer)
{
    TestServer server;
    PlotOnDevice("os2", "200x100+100+0", "", [](PLStream* pls) {
        EXPECT_EQ(BitmapOf(pls).id, pls->ipls);
        // pljoin takes world coordinates, so the viewport and window have to be set first.
        plvpor(0, 1, 0, 1);
        plwind(0, 1, 0, 1);
        plcol0(1);
        pljoin(0, 0.5, 1, 0.5);
        plflush();
    });
    // The commands are read after the stream has ended, so that close and quit are among them.
    std::vector<int32_t> codes;
    for (const auto& c : server.Commands())
        codes.push_back(c.code);
    // open, refresh at init, refresh of the flush, refresh at page end, close, quit
    EXPECT_EQ(codes, (std::vector<int32_t>{PMWIN_CMD_OPEN_WINDOW, PMWIN_CMD_REFRESH_WINDOW, PMWIN_CMD_REFRESH_WINDOW,
                                           PMWIN_CMD_REFRESH_WINDOW, PMWIN_CMD_CLOSE_WINDOW, PMWIN_CMD_QUIT}));
    const auto open = server.Commands().at(0);
    // Two 16-bit values share one argument, the first in the upper half: width and height here, x
    // and y position in the next one. 200 << 16 | 100 is 13107300.
    EXPECT_EQ(open.argument2, 200 << 16 | 100);
    EXPECT_EQ(open.argument3, 100 << 16 | 0);
    EXPECT_EQ(Os2OpenStreamCount(), 0);
}

TEST(Os2Device, ColoursAreRgb565AndAChangedMapKeepsTheBackground)
{
    TestServer server;
    PlotOnDevice("os2", "100x60", "", [](PLStream* pls) {
        auto& dev = *static_cast<Os2DevState*>(pls->dev);
        EXPECT_EQ(dev.backgroundPixel, 0xFFFF);
        plcol0(1);
        EXPECT_EQ(dev.currentPixel, 0xF800);
        // Entry 0 becomes black, but the next page must still be cleared with the white that was
        // read when the stream started.
        plscol0(0, 0, 0, 0);
        pladv(0);
        EXPECT_EQ(reinterpret_cast<const uint16_t*>(BitmapOf(pls).pixels)[0], 0xFFFF)
            << "the page is cleared with the colour of init";
        plscmap1n(16);
        plcol1(1.0);
        // Colour map 1 starts at index 256 of the table. With 16 entries, the position 1.0 selects
        // the last one, index 271.
        EXPECT_EQ(dev.currentPixel, dev.colourTable[256 + 15]);
    });
}

TEST(Os2Device, PageEndWaitsForARightClickInAnyWindow)
{
    TestServer server;
    std::atomic<bool> clicked{false};
    std::thread clicker;
    const auto start = std::chrono::steady_clock::now();
    PlotOnDevice(
        "os2", "100x60", "",
        [&](PLStream*) {
            // The clicks come from a second thread because the page end blocks this one until a
            // right click arrives. They are posted for window 7 without asking for the stream's
            // own id.
            clicker = std::thread([&] {
                auto block = server.Block();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                block->PostPointer(7, PMWIN_BUTTON1_CLICK, 1, 1); // not the one
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                clicked = true;
                block->PostPointer(7, PMWIN_BUTTON2_CLICK, 1, 1);
            });
        },
        /*pause=*/true);
    clicker.join();
    EXPECT_TRUE(clicked);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST(Os2Device, CursorReadsClicksAndKeys)
{
    TestServer server;
    PlotOnDevice("os2", "200x100", "", [&](PLStream*) {
        auto block = server.Block();
        struct Case {
            int32_t button, x, y;
            uint16_t key;
            PLINT expectButton;
            PLFLT dX, dY;
            unsigned keysym;
        };
        // Positions are divided by the last pixel index of the stream's 200 x 100 bitmap: 199 /
        // 199 is 1.0 and 49 / 99 is just under one half. A click at x = 398 gives 2.0, so the
        // result is not limited to 1.
        const Case cases[] = {
            {PMWIN_BUTTON1_CLICK, 0, 0, 0, 1, 0.0, 0.0, 0},
            {PMWIN_BUTTON1_CLICK, 199, 99, 0, 1, 1.0, 1.0, 0},
            {PMWIN_BUTTON1_CLICK, 398, 49, 0, 1, 2.0, 49.0 / 99, 0}, // an enlarged window
            {0, 0, 0, 0x3B00, 0, -1, -1, 0x3B00},
        };
        for (const auto& c : cases) {
            // The delay lets plGetCursor begin its wait before the input arrives.
            std::thread poster([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(80));
                if (c.button != 0)
                    block->PostPointer(0, c.button, c.x, c.y);
                else
                    block->PostKey(0, c.key);
            });
            PLGraphicsIn gin;
            plGinInit(&gin);
            // The preset -1 shows that a key press leaves the position alone.
            gin.dX = gin.dY = -1;
            plGetCursor(&gin);
            // The thread uses this case by reference, so it must end before the loop moves on.
            poster.join();
            EXPECT_EQ(gin.button, c.expectButton);
            EXPECT_DOUBLE_EQ(gin.dX, c.dX);
            EXPECT_DOUBLE_EQ(gin.dY, c.dY);
            EXPECT_EQ(gin.keysym, c.keysym);
        }
    });
}

TEST(Os2Device, SecondStreamSharesTheServerUntilTheLastEnds)
{
    TestServer server;
    // PLplot is called directly here, without PlotOnDevice, which would take the lock itself.
    // Declared after the server, the lock is released before the server goes away.
    std::lock_guard lock(grelan::PlotLock());
    PLINT first = 0, second = 0;
    for (PLINT* stream : {&first, &second}) {
        plmkstrm(stream);
        plsdev("os2");
        plspause(0);
        plinit();
    }
    EXPECT_EQ(Os2OpenStreamCount(), 2);
    // plend1 ends the current stream, so the one to end has to be selected first.
    plsstrm(first);
    plend1();
    EXPECT_EQ(Os2OpenStreamCount(), 1);
    int32_t w = 0, h = 0;
    EXPECT_EQ(PmWinQueryLimits(&w, &h), 0) << "the server still runs";
    plsstrm(second);
    plend1();
    EXPECT_EQ(Os2OpenStreamCount(), 0);
    // Ending the last stream stops the server, and the query that worked with one stream left now
    // answers that it is not ready.
    EXPECT_EQ(PmWinQueryLimits(&w, &h), PMWIN_ERR_NOT_READY);
}

} // namespace
