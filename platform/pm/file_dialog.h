// The standard file dialog and drag and drop of files. How to use:
//
//     FILEDLG fd{};  fd.cbSize = sizeof fd;  fd.fl = FDS_OPEN_DIALOG | FDS_CENTER;
//     fd.pszTitle = title;  std::strcpy(fd.szFullFile, "/data/*.bpr");
//     if (WinFileDlg(HWND_DESKTOP, owner, &fd) && fd.lReturn == DID_OK) use(fd.szFullFile);
//
// A drop arrives as DM_DRAGOVER (answer DRAGOVERRESULT) and DM_DROP with a DRAGINFO pointer in mp1;
// read it with DrgAccessDraginfo / DrgQueryDragitemPtr / DrgQueryStrName and free it with
// DrgFreeDraginfo. Container names end with "/".
#pragma once

#include "platform/pm/pm.h"

constexpr ULONG CCHMAXPATH = 260;

constexpr ULONG FDS_CENTER = 0x00000001;
constexpr ULONG FDS_OPEN_DIALOG = 0x00000100;
constexpr ULONG FDS_SAVEAS_DIALOG = 0x00000200;
constexpr ULONG FDS_ENABLEFILELB = 0x00000010;

struct FILEDLG {
    ULONG cbSize = sizeof(FILEDLG);
    ULONG fl = 0;
    ULONG ulUser = 0;
    LONG lReturn = 0;
    LONG lSRC = 0;
    const char* pszTitle = nullptr; // code page 850
    const char* pszOKButton = nullptr;
    char szFullFile[CCHMAXPATH] = {}; // in: start folder and filter ("dir/*.bpr") or a name; out: the choice
};

// Returns a non-zero handle when the dialog could be shown; the answer is in lReturn
// (DID_OK or DID_CANCEL) and szFullFile.
HWND WinFileDlg(HWND parent, HWND owner, FILEDLG* dialog);

constexpr ULONG DM_DROP = 0x032F;
constexpr ULONG DM_DRAGOVER = 0x032E;
constexpr ULONG DM_DRAGLEAVE = 0x032D;
constexpr USHORT DOR_NODROP = 0;
constexpr USHORT DOR_DROP = 1;
constexpr USHORT DOR_NEVERDROP = 3;
constexpr USHORT DO_COPY = 0x0010;
constexpr USHORT DO_DEFAULT = 0xBFFE;

using HSTR = ULONG;

struct DRAGITEM {
    HWND hwndItem = 0;
    ULONG ulItemID = 0;
    HSTR hstrType = 0;
    HSTR hstrRMF = 0;
    HSTR hstrContainerName = 0;
    HSTR hstrSourceName = 0;
    HSTR hstrTargetName = 0;
};

struct DRAGINFO {
    ULONG cbDraginfo = sizeof(DRAGINFO);
    USHORT usOperation = DO_DEFAULT;
    HWND hwndSource = 0;
    LONG xDrop = 0;
    LONG yDrop = 0;
    USHORT cditem = 0;
};

BOOL DrgAccessDraginfo(DRAGINFO* info);
DRAGITEM* DrgQueryDragitemPtr(DRAGINFO* info, ULONG index);
ULONG DrgQueryStrName(HSTR name, ULONG buffer_size, char* buffer);
BOOL DrgVerifyTrueType(const DRAGITEM* item, const char* type);
BOOL DrgFreeDraginfo(DRAGINFO* info);
