// The notebook module's own messages, in English with the platform's error code.
#pragma once

namespace notebook_messages {

// Supplies the formats that NoteBook::ReportError turns into message box text. ReportError takes
// its values as variable arguments, so nothing in its signature ties them to a format: a
// placeholder and the argument at the call have to change together. A text with RC(%X) expects one
// unsigned value, which callers give as 0u or as a result narrowed by Code(); with 0 it reads
// "WinRegisterClass RC(0)".
inline constexpr char kTooManyNotebooks[] =
    "The number of Notebook class instances can't be greater than MAX_NR_OF_NOTEBOOKS";
inline constexpr char kTooManyPages[] = "The number of pages can't be greater than MAX_NR_OF_PAGES";
inline constexpr char kDeleteTooMany[] = "You have tried to delete too much pages!";
inline constexpr char kNoPages[] = "There are no pages to show!";
inline constexpr char kTurnFailed[] = "Error sending message BKM_TURNTOPAGE";
inline constexpr char kTargetLockBusy[] = "The notebook is busy with another notebook window; please try again.";

inline constexpr char kRegisterClass[] = "WinRegisterClass RC(%X)";
inline constexpr char kCreateControl[] = "Notebook creation failed! RC(%X)";
inline constexpr char kSetColours[] = "BKM_SETNOTEBOOKCOLORS failed! RC(%X)";
inline constexpr char kTabsGetPs[] = "SetTabDimensions WinGetPS RC(%X)";
inline constexpr char kTabsFontMetrics[] = "SetTabDimensions GpiQueryFontMetrics RC(%X)";
inline constexpr char kTabsMajor[] = "BKM_SETDIMENSIONS(MAJOR) RC(%X)";
inline constexpr char kTabsMinor[] = "BKM_SETDIMENSIONS(MINOR) RC(%X)";
inline constexpr char kTextBox[] = "GetStringSize GpiQueryTextBox RC(%X)";
inline constexpr char kMapDialogPoints[] = "WinMapDlgPoints RC(%X)";
inline constexpr char kSetFramePos[] = "SetFramePos WinSetWindowPos RC(%X)";
inline constexpr char kInsertPage[] = "BKM_INSERTPAGE RC(%X)";
inline constexpr char kStatusText[] = "BKM_SETSTATUSLINETEXT RC(%X)";
inline constexpr char kTabText[] = "BKM_SETTABTEXT RC(%X)";
// Takes the int slot index from OnDeletePage, which counts from 0, so a failure on the fifth page
// reads "Error deleting page 4".
inline constexpr char kDeletePage[] = "Error deleting page %d";
// Has no placeholder, because the control's invalid-page answer is a single fixed value; an answer
// of 0 is reported with kFirstPageQuery instead.
inline constexpr char kFirstPageInvalid[] = "TurnToFirstPage BKM_QUERYPAGEID Invalid page specified";
inline constexpr char kFirstPageQuery[] = "TurnToFirstPage BKM_QUERYPAGEID RC(%X)";
inline constexpr char kFirstPageTurn[] = "TurnToFirstPage BKM_TURNTOPAGE RC(%X)";
inline constexpr char kSkipInvalid[] = "SetNBPage BKM_QUERYPAGEID Invalid page specified";
inline constexpr char kSkipTurn[] = "BKM_TURNTOPAGE RC(%X)";
inline constexpr char kPageWindowInvalid[] = "SetNBPage BKM_QUERYPAGEWINDOWHWND Invalid page specified";
inline constexpr char kSetFocus[] = "SetNBPage WinSetFocus RC(%X)";
inline constexpr char kLoadDialog[] = "LoadAndAssociate WinLoadDlg RC(%X)";
inline constexpr char kSetPageWindow[] = "BKM_SETPAGEWINDOWHWND RC(%X)";

} // namespace notebook_messages
