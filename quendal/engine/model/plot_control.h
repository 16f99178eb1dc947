// PlotControl: the one control block shared by the main thread, the notebook threads and the
// drawing threads, with the codes of its command and state words.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/os2/os2_types.h"
#include "platform/os2/settings_lock.h"
#include "quendal/engine/model/add_text.h"
#include "quendal/engine/model/contour.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/model/graph.h"
#include "quendal/engine/model/settings_values.h"
#include "quendal/engine/support/message_log.h"
#include "quendal/engine/support/plot_kind.h"
#include "quendal/engine/model/vector.h"
#include "quendal/engine/model/zlegend.h"

class NoteBook;

// Drawing commands (PlotControl.COMMAND). 7, 8 and 14 are not used.
inline constexpr std::int16_t kCommandNone = 0;
inline constexpr std::int16_t kCommandShowUsage = 1;         // no parameter file, "-h", bad option
inline constexpr std::int16_t kCommandExportWithoutName = 2; // an export device without "-o"
inline constexpr std::int16_t kCommandNoPlplotLib = 3;       // PLPLOT_LIB not set
inline constexpr std::int16_t kCommandNoFontFile = 4;        // the font file was not found
inline constexpr std::int16_t kCommandBadFrameCount = 5;     // "-animate" N outside 2..99
inline constexpr std::int16_t kCommandDeviceUnfit = 6;       // the device does not fit the request
inline constexpr std::int16_t kCommandLoadAndDraw = 9;
inline constexpr std::int16_t kCommandRedraw = 10;
inline constexpr std::int16_t kCommandReloadData = 11;
inline constexpr std::int16_t kCommandExportFile = 12;
inline constexpr std::int16_t kCommandExportFrame = 13;
inline constexpr std::int16_t kCommandRedrawAnnotations = 15;
inline constexpr std::int16_t kCommandNewWindowSize = 16;
inline constexpr std::int16_t kCommandRestartInPlace = 17;
inline constexpr std::int16_t kCommandNewWindowInPlace = 18;
// An export's command: a thread of its own draws it on stream 3.
constexpr bool IsExportCommand(int command) { return command == kCommandExportFile || command == kCommandExportFrame; }

// PlotControl.RUN_MODE: how a drawing thread ends its job.
inline constexpr std::int16_t kRunScreen = 0;
inline constexpr std::int16_t kRunReplaced = 1;
inline constexpr std::int16_t kRunSingleExport = 2;
inline constexpr std::int16_t kRunFrameSeries = 3;
inline constexpr std::int16_t kRunBatchOrShutdown = 4;

// PlotControl.UI_STATE.
inline constexpr std::int16_t kUiIdle = 1;
inline constexpr std::int16_t kUiLocked = 2;
inline constexpr std::int16_t kUiNotebooksOpen = 3;
inline constexpr std::int16_t kUiPlacingLegend = 4;
inline constexpr std::int16_t kUiPlacingText = 5;
inline constexpr std::int16_t kUiPlacingNewVector = 6;
inline constexpr std::int16_t kUiMovingVector = 7;
// The legend, a text or a vector is being placed with the mouse.
constexpr bool IsPlacingState(int ui) { return ui >= kUiPlacingLegend && ui <= kUiMovingVector; }

// PlotControl.LOCK_STATE.
inline constexpr std::int16_t kLockFree = 1;
inline constexpr std::int16_t kLockDialog = 2;
inline constexpr std::int16_t kLockDataMonitor = 10;
inline constexpr std::int16_t kLockNavigation = 11;
inline constexpr std::int16_t kLockExportDialog = 12;
// The dialog lock is held: as LOCK_STATE 2 without a modeless dialog, as UI_STATE 2 with one.
constexpr bool IsDialogLockState(int ui, int lock) { return ui == kUiLocked || lock == kLockDialog; }

// PlotControl.DRAW_RESULT.
inline constexpr std::int16_t kDrawOk = 0;
inline constexpr std::int16_t kDrawNothingDrawable = 8;
inline constexpr std::int16_t kDrawNoParameters = 9;

// PlotControl.EXPORT_TYPE.
inline constexpr std::int16_t kExportColourPostScript = 0; // "psc"
inline constexpr std::int16_t kExportMonoPostScript = 1;   // "ps"
inline constexpr std::int16_t kExportPpm = 2;              // "ppm"
inline constexpr std::int16_t kExportColourJpeg = 3;       // "jpegc"
inline constexpr std::int16_t kExportMonoJpeg = 4;         // "jpeg"
// A JPEG export is drawn as PostScript and converted by the flendar command file.
constexpr bool IsJpegExportType(int type) { return type == kExportColourJpeg || type == kExportMonoJpeg; }
constexpr bool IsMonochromeExportType(int type) { return type == kExportMonoPostScript || type == kExportMonoJpeg; }

// PlotControl.PAGE_PLACEMENT of a portrait PostScript export.
inline constexpr std::int16_t kPageTop = 0;
inline constexpr std::int16_t kPageBottom = 1;
inline constexpr std::int16_t kPageBoundingBox = 2;

// PlotControl.NEW_PLOT_KIND of graphs: the count, plus this for polar graphs (a contour: its kind).
inline constexpr std::int16_t kPolarGraphsOffset = 100;

// Sizes of the string buffers.
inline constexpr std::size_t kLongTextSize = 510; // settings file, history, program calls, temp file
inline constexpr std::size_t kPathTextSize = 255; // default paths
inline constexpr std::size_t kNameTextSize = 256; // output, directory, parameter and export file
inline constexpr int kHistorySlots = 6;
inline constexpr int kDefaultPathCount = 4;
inline constexpr int kProgramCallCount = 4;
inline constexpr int kNotebookCount = 3;

// The text of a free history slot.
inline constexpr char kEmptyHistorySlot[] = "<leer>";
// PlotControl.PARAMETER_FILE when the parameters belong to no file.
inline constexpr char kNoParameterFile[] = "NEW_FILE";

// PlotControl.WINDOW_CY while the window server is asked for the old window's place.
inline constexpr std::int32_t kWindowGeometryPending = -10000;

// Default directories (PlotControl.DEFAULT_PATHS) and program calls (PlotControl.PROGRAM_CALLS).
inline constexpr int kPathParameterFiles = 0;
inline constexpr int kPathDataFiles = 1;
inline constexpr int kPathExportFiles = 2;
inline constexpr int kPathAnimations = 3;
inline constexpr int kCallPostScriptViewer = 0;
inline constexpr int kCallFlendar = 1;
inline constexpr int kCallPrint1 = 2;
inline constexpr int kCallPrint2 = 3;

// Created once before any window exists and never copied. The constructor stores what main stores:
// command 9, drawing result 9, run mode 0, UI and lock state 1, both anonymous semaphores posted,
// notebook pages -1. Fields that main leaves unset start at zero or empty.
//
// There is no lock: the command word, the state words and the two anonymous semaphores are the
// whole hand-shake. A requester writes COMMAND only while COMMAND_SEM is reset (the drawing thread
// idle) or before it starts a thread.
//
// Who writes and who reads each field. M main (menu window, control dialog, modeless dialogs),
// N the notebook threads (pages), D the drawing threads (screen, replacing and export threads),
// W the window server's thread. Every word that more than one thread writes, or that one thread
// writes while another that reads it runs, is an atomic. The other kinds:
//   start-up  written by main before the first drawing thread starts, then only read;
//   main      written and read by main alone;
//   hand-over written by a requester before it posts the job or starts the thread that reads it,
//             and not again until that job has ended (texts, which cannot be atomic, are kept
//             to this rule by their writers).
//
//   field                                   writes   reads    kind
//   DRAW_THREAD_ID, PREV_THREAD_ID          M N D    M D      atomic
//   COMMAND_SEM, UI_FREE_SEM                -        M N D    made by the constructor
//   INI_FILE_LOCK                           M        M D      start-up (the lock itself is shared)
//   PLOT_WINDOW                             D        M N D    atomic
//   MODELESS_DIALOG                         M        M D      atomic
//   CURSOR_POINTER                          M        M D      start-up
//   PLOT_KIND, COMMAND, UI_STATE,
//   LOCK_STATE                              M N D    M N D    atomic
//   NEW_PLOT_KIND                           M        M        main
//   DRAW_RESULT, RUN_MODE                   M D      M N D    atomic
//   EXPORT_TYPE, DPI, PAGE_PLACEMENT,
//   PORTRAIT                                M D      M D      atomic (the monitor series and the
//                                                             preview set them for their exports)
//   TEXT_FORMAT_FILE, RELOAD_PARAMETERS,
//   NEW_FILE_FLAG                           M D      M N D    atomic
//   DATA_CHANGED, PARAMETERS_CHANGED        M N D    M N D    atomic
//   DATA_INFO, LAYOUT_MODE, CURSOR_MODE,
//   OPTIMAL_SCALING                         M D      M N D    atomic (menu toggles while drawing)
//   TABBED_NOTEBOOKS, WARN_OVERWRITE        M        M        main
//   OUTPUT_FILE, EXPORT_FILE                M D      M D      hand-over; a frame series writes
//                                                             them while the dialog lock is held
//   DIRECTORY, PARAMETER_FILE               M D      M N D    hand-over (D: a command-line
//                                                             animation, which has no main window)
//   SETTINGS_FILE, TEMP_PS_FILE             M        M D      start-up
//   HISTORY, HISTORY_SPARE                  M        M        main (D asks the host to remove one)
//   SETTINGS_BASE, HISTORY_CHANGES,
//   SETTINGS_UNWRITABLE                     M        M        main
//   DEFAULT_PATHS, PROGRAM_CALLS            M        M D      hand-over (the options dialogs hold
//                                                             the dialog lock)
//   MONITOR_SETTING, ANIMATION_FRAMES,
//   MONITOR_EXPORT_COUNT                    M D      M D      atomic
//   PLOT_STREAM                             D        M D      atomic
//   WINDOW_X, WINDOW_Y, WINDOW_CX,
//   WINDOW_CY                               M D W    M N D    atomic
//   IMAGE_CX, IMAGE_CY                      M D      M D      atomic
//   GRAPH_COUNT, ANNOTATION_COUNT           M N D    M N D    atomic
//   CURRENT_GRAPH                           M        M N D    atomic
//   the parameter objects                   M N D    M N D    under grelan::PlotLock: a drawing
//                                                             thread holds it for its job, the
//                                                             user interface takes it to change
//                                                             them (ServedPlotLock)
//   NOTEBOOKS                               M        M        start-up
//   NOTEBOOK_PAGE                           M        M N D    atomic
//   MESSAGE_LOG                             M        M N D    start-up (the log locks itself)
//   SAVED_UI_STATE                          M        M D      atomic (the dialog lock's taker
//                                                             saves it, its releaser may be the
//                                                             last frame's thread)
//   HANDED_TO_NEW_THREAD                    M N D    M N D    atomic; set under the requests'
//                                                             mutex, cleared by the thread that
//                                                             took the job
//   RESTART_CLAIMED                         M        M N D    atomic; changed under the requests'
//                                                             mutex (a claim that was not used is
//                                                             given back without it)
//   FRAME_COUNTER, PHASE_STEP               D        D        atomic (each frame of a series is
//                                                             drawn by a thread of its own)
//   MONITOR_FRAME_NUMBER                    D        D        atomic (a replacing thread goes on
//                                                             with the monitor's series)
struct PlotControl {
    PlotControl();
    ~PlotControl();
    // The block is some 160 KB that its constructor writes whole: its pages are mapped in one
    // call instead of a fault on each (new memory is dear, large_pages.h).
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block) noexcept;
    PlotControl(const PlotControl&) = delete;
    PlotControl& operator=(const PlotControl&) = delete;

    // The tests that the program makes of the state words, each read once.
    int Kind() const { return PlotKindOf(PLOT_KIND); } // a pending change taken as made
    bool ContourPlot() const { return IsContourKind(PLOT_KIND); }
    bool PolarPlot() const { return IsPolarKind(PLOT_KIND); }
    // A mouse placement runs (UI_STATE 4 to 7).
    bool Placing() const;
    // The dialog lock is held (UI_STATE or LOCK_STATE 2).
    bool DialogLockHeld() const;
    // The job is an export (COMMAND 12 or 13): a thread of its own draws it on stream 3.
    bool Exporting() const;
    bool JpegExport() const { return IsJpegExportType(EXPORT_TYPE); }
    // The user chose another kind that no request has taken yet (PLOT_KIND negative).
    bool KindChangePending() const { return PLOT_KIND < 0; }

    std::atomic<TID> DRAW_THREAD_ID{0};
    std::atomic<TID> PREV_THREAD_ID{0};
    HEV COMMAND_SEM = 0; // posted while a command waits for or is served by the drawing thread
    HEV UI_FREE_SEM = 0; // reset while the dialog lock is held or a graph window is replaced
    // The settings-file lock shared by every running instance; made by QUENDAL_INITIALISE once the
    // settings file is known (null while SETTINGS_FILE is empty).
    std::unique_ptr<SettingsLock> INI_FILE_LOCK;
    std::atomic<HWND> PLOT_WINDOW{1}; // the desktop until a graph window exists
    std::atomic<HWND> MODELESS_DIALOG{0};
    HPOINTER CURSOR_POINTER = 0;

    std::atomic<std::int16_t> PLOT_KIND{kPlotGraphs};
    std::int16_t NEW_PLOT_KIND = 0;
    std::atomic<std::int16_t> COMMAND{kCommandLoadAndDraw};
    std::atomic<std::int16_t> UI_STATE{kUiIdle};
    std::atomic<std::int16_t> LOCK_STATE{kLockFree};
    std::atomic<std::int16_t> DRAW_RESULT{kDrawNoParameters};
    std::atomic<std::int16_t> RUN_MODE{kRunScreen};
    std::atomic<std::int16_t> EXPORT_TYPE{kExportColourPostScript};
    std::atomic<std::int16_t> DPI{300};
    std::atomic<std::int16_t> PAGE_PLACEMENT{kPageTop};

    std::atomic<std::int32_t> TEXT_FORMAT_FILE{0};
    std::atomic<std::int32_t> RELOAD_PARAMETERS{1};
    std::atomic<std::int32_t> DATA_CHANGED{1};
    std::atomic<std::int32_t> PARAMETERS_CHANGED{0};
    std::atomic<std::int32_t> NEW_FILE_FLAG{1};
    std::atomic<std::int32_t> PORTRAIT{1};
    std::atomic<std::int32_t> DATA_INFO{0};
    std::int32_t TABBED_NOTEBOOKS = 0;
    std::atomic<std::int32_t> LAYOUT_MODE{1};
    std::atomic<std::int32_t> CURSOR_MODE{0};
    std::atomic<std::int32_t> OPTIMAL_SCALING{0};
    std::int32_t WARN_OVERWRITE = 0;

    char OUTPUT_FILE[kNameTextSize] = {};
    char DIRECTORY[kNameTextSize] = {};
    char PARAMETER_FILE[kNameTextSize] = {};
    char EXPORT_FILE[kNameTextSize] = {};
    char SETTINGS_FILE[kLongTextSize] = {}; // empty: no settings file, nothing is read or written
    char HISTORY[kHistorySlots][kLongTextSize] = {};
    char HISTORY_SPARE[kLongTextSize] = {};
    char DEFAULT_PATHS[kDefaultPathCount][kPathTextSize] = {};
    char PROGRAM_CALLS[kProgramCallCount][kLongTextSize] = {};
    char TEMP_PS_FILE[kLongTextSize] = {};
    // The settings file as this run last read or wrote it (none when it could not be read), and
    // the changes of the history since: a write makes them on the file as it is by then, so that
    // what other runs wrote meanwhile stays (settings_file.h).
    std::optional<SettingsValues> SETTINGS_BASE;
    std::vector<HistoryChange> HISTORY_CHANGES;
    // The settings file cannot be written by this run, and the user has been told so once.
    bool SETTINGS_UNWRITABLE = false;

    std::atomic<std::int32_t> MONITOR_SETTING{0};  // 0 none, 1..300 seconds, -1..-9 trigger semaphore
    std::atomic<std::int32_t> ANIMATION_FRAMES{0}; // 2..99; 0 no animation
    // PPM frames the data monitor still exports, plus one; the monitor's dialog stops the series
    // while the drawing thread counts it down.
    std::atomic<std::int32_t> MONITOR_EXPORT_COUNT{0};
    std::atomic<std::int32_t> PLOT_STREAM{0};
    // The window server writes these four from its own thread; WINDOW_CY holds
    // kWindowGeometryPending until it has answered.
    std::atomic<std::int32_t> WINDOW_X{-1};
    std::atomic<std::int32_t> WINDOW_Y{-1};
    std::atomic<std::int32_t> WINDOW_CX{640};
    std::atomic<std::int32_t> WINDOW_CY{480};
    std::atomic<std::int32_t> IMAGE_CX{640};
    std::atomic<std::int32_t> IMAGE_CY{480};
    std::atomic<std::int32_t> GRAPH_COUNT{0};
    std::atomic<std::int32_t> CURRENT_GRAPH{0};
    std::atomic<std::int32_t> ANNOTATION_COUNT{0};

    CoordinateSystem COORDINATE_SYSTEM;
    Graph GRAPHS[MAX_NR_OF_GRAPHS];
    Contour CONTOUR;
    ZLegend Z_LEGEND;
    AddText TEXTS[MAX_NR_OF_TEXTS];
    Vector VECTORS[MAX_NR_OF_TEXTS];

    NoteBook* NOTEBOOKS[kNotebookCount] = {};
    // -1 while notebook i is closed, else its current page.
    std::atomic<std::int32_t> NOTEBOOK_PAGE[kNotebookCount] = {-1, -1, -1};

    // The UI state that the dialog lock replaced while a modeless dialog was open; restored when
    // the lock is given back.
    std::atomic<std::int16_t> SAVED_UI_STATE{kUiIdle};
    // A request handed its job to a new drawing thread that has not yet ended it.
    std::atomic<bool> HANDED_TO_NEW_THREAD{false};
    // A RestartClaim holds the drawing for the parameter file its holder is naming.
    std::atomic<bool> RESTART_CLAIMED{false};

    // Frames of the animation written so far plus one; 1 whenever no animation runs.
    std::atomic<std::int32_t> FRAME_COUNTER{1};
    // The phase turn from one frame of the animation to the next, in degrees.
    std::atomic<float> PHASE_STEP{0.0F};
    // The number the monitor's next PPM frame is named by.
    std::atomic<std::int32_t> MONITOR_FRAME_NUMBER{1};
    // The start-up wrote lines for the user (notes, the usage) that the first drawing thread keeps
    // in the log instead of clearing it; that thread shows them with its own.
    std::atomic<bool> STARTUP_LINES_PENDING{false};

    // The log of this block; main may point it at another one before any thread starts.
    MessageLog* MESSAGE_LOG = &own_message_log_;

private:
    MessageLog own_message_log_;
};
