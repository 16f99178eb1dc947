// Every number the program gives its windows: menus, dialogs, controls, commands, pointers, timers
// and its own messages (WM_USER + n). Each number is named once, here.
#pragma once

#include "platform/pm/pm.h"

namespace ids {

// Window class of the menu window.
inline constexpr char kMenuWindowClass[] = "QuendalClass";

// ---- menus ---------------------------------------------------------------------------------------

inline constexpr ULONG kMenuMain = 99;    // menu bar of the menu window
inline constexpr ULONG kMenuPopup = 1000; // popup menu of the graph window

// Submenus of menu 99.
inline constexpr USHORT kSubmenuFile = 106;
inline constexpr USHORT kSubmenuEdit = 107;
inline constexpr USHORT kSubmenuTools = 108;
inline constexpr USHORT kSubmenuOptions = 109;
inline constexpr USHORT kSubmenuView = 113;
inline constexpr USHORT kSubmenuHelp = 115;

// Commands of menu 99.
inline constexpr USHORT kCmdAbout = 103;
inline constexpr USHORT kCmdExport = 104;
inline constexpr USHORT kCmdWarnOverwrite = 110;
inline constexpr USHORT kCmdDataMonitor = 111;
inline constexpr USHORT kCmdExit = 112;
inline constexpr USHORT kCmdNew = 114;
inline constexpr USHORT kCmdLoad = 118;
inline constexpr USHORT kCmdSave = 119;
inline constexpr USHORT kCmdSaveAs = 120;
inline constexpr USHORT kCmdCoordinateSystem = 122;
inline constexpr USHORT kCmdGraphs = 123;
inline constexpr USHORT kCmdLegend = 124;
inline constexpr USHORT kCmdCoordinateSystemAndGraphs = 125;
inline constexpr USHORT kCmdHistory = 126;      // the submenu of the six entries
inline constexpr USHORT kCmdHistoryFirst = 127; // 127 .. 132: history entries 1 .. 6
inline constexpr USHORT kCmdHistoryLast = 132;
inline constexpr USHORT kCmdNavigation = 133;
inline constexpr USHORT kCmdDataInfo = 134;
inline constexpr USHORT kCmdDefaultPaths = 137;
inline constexpr USHORT kCmdProgramCalls = 138;
inline constexpr USHORT kCmdShowInfos = 139;
inline constexpr USHORT kCmdTabbedNotebooks = 140;
inline constexpr USHORT kCmdLayoutMode = 141;
inline constexpr USHORT kCmdFitToWindow = 142;
inline constexpr USHORT kCmdCursorMode = 143;
inline constexpr USHORT kCmdManual = 145;
inline constexpr USHORT kCmdAutoClose = 146;
inline constexpr USHORT kCmdAnnotations = 147;
inline constexpr USHORT kCmdRereadSettings = 149;
inline constexpr USHORT kCmdPreview = 191;

// Items of popup menu 1000 (and the commands only the program sends).
inline constexpr USHORT kCmdReloadData = 1002;
inline constexpr USHORT kCmdReloadParameters = 1003;
inline constexpr USHORT kPopExport = 1004;
inline constexpr USHORT kPopFile = 1012; // submenu "~Datei"
inline constexpr USHORT kPopNew = 1013;
inline constexpr USHORT kCmdNewGraphs = 1014;   // posted by the new-file dialog
inline constexpr USHORT kCmdNewContour = 1015;  // posted by the new-file dialog
inline constexpr USHORT kCmdNewTemplate = 1016; // posted by the new-file dialog
inline constexpr USHORT kPopLoad = 1017;
inline constexpr USHORT kPopSave = 1018;
inline constexpr USHORT kPopSaveAs = 1019;
inline constexpr USHORT kPopExit = 1020;
inline constexpr USHORT kPopWindow = 1021; // submenu "~Fenster"
inline constexpr USHORT kCmdScaleWindow = 1022;
inline constexpr USHORT kCmdRedraw = 1023;
inline constexpr USHORT kPopEdit = 1024; // submenu "~Bearbeiten"
inline constexpr USHORT kPopDataMonitor = 1025;
inline constexpr USHORT kPopCoordinateSystem = 1026;
inline constexpr USHORT kPopGraphs = 1027;
inline constexpr USHORT kPopLegend = 1028;
inline constexpr USHORT kPopCoordinateSystemAndGraphs = 1029;
inline constexpr USHORT kPopView = 1030; // submenu "~Darstellung"
inline constexpr USHORT kCmdShowMenuWindow = 1031;
inline constexpr USHORT kCmdHideMenuWindow = 1032; // sent by the message log
inline constexpr USHORT kPopHistory = 1033;        // submenu "~History"
inline constexpr USHORT kPopHistoryFirst = 1034;   // 1034 .. 1039: history entries 1 .. 6
inline constexpr USHORT kPopHistoryLast = 1039;
inline constexpr USHORT kPopNavigation = 1040;
inline constexpr USHORT kPopDataInfo = 1041;
inline constexpr USHORT kPopOptions = 1042; // submenu "~Optionen"
inline constexpr USHORT kPopDefaultPaths = 1043;
inline constexpr USHORT kPopProgramCalls = 1044;
inline constexpr USHORT kPopShowInfos = 1045;
inline constexpr USHORT kPopTabbedNotebooks = 1046;
inline constexpr USHORT kPopLayoutMode = 1047;
inline constexpr USHORT kPopFitToWindow = 1048;
inline constexpr USHORT kPopCursorMode = 1049;
inline constexpr USHORT kPopAutoClose = 1050;
inline constexpr USHORT kPopAnnotations = 1051;
inline constexpr USHORT kPopRereadSettings = 1052;
inline constexpr USHORT kCmdClone = 1053;
inline constexpr USHORT kPopWarnOverwrite = 1054;

// ---- dialogs and their controls ------------------------------------------------------------------

// Control dialog (the client of the menu window).
inline constexpr ULONG kDlgControl = 100;
inline constexpr ULONG kMessageField = 101; // MLE
inline constexpr ULONG kMessagesLabel = 102;
inline constexpr ULONG kDropLabel = 105;

// Scale window.
inline constexpr ULONG kDlgScaleWindow = 400;
inline constexpr ULONG kScaleGroup = 401;
inline constexpr ULONG kScale1024 = 402;
inline constexpr ULONG kScale800 = 403;
inline constexpr ULONG kScale640 = 404;
inline constexpr ULONG kScale400 = 405;
inline constexpr ULONG kScaleOwn = 406;
inline constexpr ULONG kScaleWidth = 407;
inline constexpr ULONG kScaleTimes = 408;
inline constexpr ULONG kScaleHeight = 409;
inline constexpr ULONG kScaleOk = 410;
inline constexpr ULONG kScaleCancel = 411;

// About.
inline constexpr ULONG kDlgAbout = 1300;
inline constexpr ULONG kAboutVersion = 1301;
inline constexpr ULONG kAboutProduct = 1302;
inline constexpr ULONG kAboutIcon = 1303;
inline constexpr ULONG kAboutOk = 1304;

// Options: default paths and program calls (rows i = 0..3: group 2303+3i, entry 2304+3i, Browse 2305+3i).
inline constexpr ULONG kDlgOptions = 2300;
inline constexpr ULONG kOptionsOk = 2301;
inline constexpr ULONG kOptionsCancel = 2302;
inline constexpr ULONG kOptionsFirstGroup = 2303;
inline constexpr ULONG kOptionsFirstEntry = 2304;
inline constexpr ULONG kOptionsFirstBrowse = 2305;
inline constexpr ULONG kOptionsRowStep = 3;
inline constexpr ULONG kOptionsLastControl = 2314;

// New file.
inline constexpr ULONG kDlgNewFile = 2600;
inline constexpr ULONG kNewStandard = 2601;
inline constexpr ULONG kNewFromTemplate = 2602;
inline constexpr ULONG kNewGraphs = 2603;
inline constexpr ULONG kNewContour = 2604;
inline constexpr ULONG kNewTemplateGroup = 2605;
inline constexpr ULONG kNewGraphCount = 2606;
inline constexpr ULONG kNewPolar = 2607;
inline constexpr ULONG kNewOk = 2608;
inline constexpr ULONG kNewCancel = 2609;
inline constexpr ULONG kNewCountLabel = 2610;
inline constexpr ULONG kNewOptionsGroup = 2611;

// Notebook pages (dialog templates).
inline constexpr ULONG kPageLegend = 500;
inline constexpr ULONG kPageCoordinateDisplay = 700;
inline constexpr ULONG kPageXYAxes = 800;
inline constexpr ULONG kPageAxisText = 900;
inline constexpr ULONG kPageGraphsGeneral = 1100;
inline constexpr ULONG kPageGraphTab = 1200;
inline constexpr ULONG kPageGraphFiles = 1400;
inline constexpr ULONG kPageGraphData = 1500;
inline constexpr ULONG kPageGraphStyle = 1600;
inline constexpr ULONG kPageZLegend = 1700;
inline constexpr ULONG kPageContourFiles = 1800;
inline constexpr ULONG kPageContourData = 1900;
inline constexpr ULONG kPageContourStyle1 = 2000;
inline constexpr ULONG kPageContourStyle2 = 2100;
inline constexpr ULONG kPageText = 2900;
inline constexpr ULONG kPageVector = 3000;
inline constexpr ULONG kPageZAxis = 3100;

// ---- the graph pages of notebook 1 ----------------------------------------------------------------

// A label or group box that no code refers to.
inline constexpr ULONG kUnnamedControl = 0xFFFF;

// General page 1100.
inline constexpr ULONG kGeneralVaryColour = 1102;
inline constexpr ULONG kGeneralVaryLineStyle = 1103;
inline constexpr ULONG kGeneralVarySymbol = 1104;
inline constexpr ULONG kGeneralAddPosition = 1105; // spin buttons
inline constexpr ULONG kGeneralDeleteNumber = 1106;
inline constexpr USHORT kCmdGeneralDelete = 1107;
inline constexpr USHORT kCmdGeneralAdd = 1108;
inline constexpr ULONG kGeneralGraphCount = 1111;
inline constexpr ULONG kGeneralShownCount = 1112;

// Tab page 1200 of a graph (with the two pictures of the display page).
inline constexpr ULONG kTabShowGraph = 1201;
inline constexpr ULONG kTabTitle = 1202;

// Files page 1400: the y, x and error-bar groups, each with its name/directory switch, entry and
// Browse button, and the record size, count and column-wise controls.
inline constexpr ULONG kFilesXName = 1403;
inline constexpr ULONG kFilesYName = 1404;
inline constexpr ULONG kFilesYRecordLabel = 1405;
inline constexpr ULONG kFilesYRecord = 1406;
inline constexpr ULONG kFilesXRecordLabel = 1407;
inline constexpr ULONG kFilesYElement = 1408;
inline constexpr USHORT kCmdFilesYBrowse = 1409;
inline constexpr ULONG kFilesXRecord = 1410;
inline constexpr ULONG kFilesCount = 1411;
inline constexpr ULONG kFilesXElement = 1412;
inline constexpr USHORT kCmdFilesXBrowse = 1413;
inline constexpr ULONG kFilesErrorName = 1414;
inline constexpr ULONG kFilesErrorRecordLabel = 1415;
inline constexpr ULONG kFilesErrorRecord = 1416;
inline constexpr ULONG kFilesErrorElement = 1417;
inline constexpr USHORT kCmdFilesErrorBrowse = 1418;
inline constexpr ULONG kFilesYType = 1419;
inline constexpr ULONG kFilesXType = 1420;
inline constexpr USHORT kCmdFilesYMode = 1421;
inline constexpr USHORT kCmdFilesXMode = 1422;
inline constexpr USHORT kCmdFilesErrorMode = 1423;
inline constexpr ULONG kFilesYGroup = 1424;
inline constexpr ULONG kFilesXGroup = 1425;
inline constexpr ULONG kFilesErrorGroup = 1426;
inline constexpr ULONG kFilesBlockLabel = 1427;
inline constexpr ULONG kFilesBlockSize = 1428;
inline constexpr ULONG kFilesBlockUnit = 1429;
inline constexpr USHORT kCmdFilesCountSwitch = 1430;
inline constexpr ULONG kFilesColumnWise = 1431;
inline constexpr USHORT kCmdFilesCopy = 1432;

// Data page 1500.
inline constexpr ULONG kDataYToAll = 1501;
inline constexpr ULONG kDataTransform = 1502;
inline constexpr ULONG kDataYFactor = 1503;
inline constexpr ULONG kDataYOffset = 1504;
inline constexpr ULONG kDataXOffset = 1505;
inline constexpr ULONG kDataXFactor = 1506;
inline constexpr ULONG kDataXEnd = 1507;
inline constexpr ULONG kDataXStart = 1508;
inline constexpr ULONG kDataXToAll = 1509;
inline constexpr ULONG kDataErrorToAll = 1510;
inline constexpr ULONG kDataXPart = 1511;
inline constexpr ULONG kDataAutoRange = 1512;
inline constexpr ULONG kDataXEndLabel = 1513;
inline constexpr ULONG kDataErrorOffset = 1515;
inline constexpr ULONG kDataErrorFactor = 1516;
inline constexpr ULONG kDataYGroup = 1517;
inline constexpr ULONG kDataXGroup = 1518;

// Display page 1600.
inline constexpr ULONG kStyleErrorBars = 1601;
inline constexpr USHORT kCmdStyleSymbol = 1602;
inline constexpr ULONG kStyleErrorColourSwatch = 1603;
inline constexpr USHORT kCmdStyleErrorColour = 1604;
inline constexpr ULONG kStyleStep = 1605;
inline constexpr ULONG kStyleType = 1606;
inline constexpr ULONG kGraphSymbolPicture = 1607; // also on the tab page
inline constexpr ULONG kStyleLines = 1608;
inline constexpr USHORT kCmdStyleColour = 1609;
inline constexpr ULONG kStyleColourSwatch = 1610;
inline constexpr ULONG kStyleSymbolHeight = 1611;
inline constexpr ULONG kGraphLinePicture = 1612; // also on the tab page
inline constexpr ULONG kStyleLineWidth = 1613;
inline constexpr ULONG kStyleBarWidth = 1614;
inline constexpr USHORT kCmdStyleLine = 1616;

// Popup menu 150 of every graph page: replace this graph by graph k (156 + k) or by a new one,
// swap it with graph k (220 + k), reload it, give all graphs its directories or file names, and
// make the data directories relative.
inline constexpr ULONG kMenuGraphPopup = 150;
inline constexpr USHORT kPopGraphReplace = 151; // submenu
inline constexpr USHORT kPopGraphSwap = 152;    // submenu
inline constexpr USHORT kCmdGraphReplaceFirst = 156;
inline constexpr USHORT kCmdGraphNew = 186;
inline constexpr USHORT kCmdGraphSameDirectories = 187;
inline constexpr USHORT kCmdGraphSameNames = 188;
inline constexpr USHORT kCmdGraphRelativePaths = 189;
inline constexpr USHORT kCmdGraphReload = 190;
inline constexpr USHORT kCmdGraphSwapFirst = 220;
inline constexpr USHORT kCmdGraphSwapLast = 249;

// The focus controls of the pages.
inline constexpr ULONG kFocusLegend = 502;
inline constexpr ULONG kFocusCoordinateDisplay = 703;
inline constexpr ULONG kFocusXYAxes = 801;
inline constexpr ULONG kFocusAxisText = 911;
inline constexpr ULONG kFocusGraphsGeneral = kGeneralVaryColour;
inline constexpr ULONG kFocusGraphTab = kTabTitle;
inline constexpr ULONG kFocusGraphFiles = kFilesYName;
inline constexpr ULONG kFocusGraphData = kDataYFactor;
inline constexpr ULONG kFocusGraphStyle = kStyleStep;
inline constexpr ULONG kFocusZLegend = 1704;
inline constexpr ULONG kFocusContourFiles = 1803;
inline constexpr ULONG kFocusContourData = 1906;
inline constexpr ULONG kFocusContourStyle1 = 2001;
inline constexpr ULONG kFocusContourStyle2 = 2101;
inline constexpr ULONG kFocusText = 2901;
inline constexpr ULONG kFocusVector = 3001;
inline constexpr ULONG kFocusZAxis = 1705;

// Apply and OK buttons of the pages, by notebook.
inline constexpr USHORT kCmdApplyCoordinates = 701;
inline constexpr USHORT kCmdOkCoordinates = 901;
inline constexpr USHORT kCmdApplyGraphs = 1401;
inline constexpr USHORT kCmdOkGraphs = 1402;
inline constexpr USHORT kCmdApplyAnnotations = 2914;
inline constexpr USHORT kCmdOkAnnotations = 2915;

// ---- the coordinate-system pages of notebook 0 ---------------------------------------------------

// A label or group box that no code refers to.
inline constexpr ULONG kStaticLabel = 0;

// Axes page 800 ("~Achsen", "~XY-Achsen").
inline constexpr ULONG kAxesXRangeAuto = 801;
inline constexpr ULONG kAxesXMin = 802;
inline constexpr ULONG kAxesXInside = 803;
inline constexpr ULONG kAxesXMax = 804;
inline constexpr ULONG kAxesXMinor = 805;
inline constexpr ULONG kAxesYInside = 806;
inline constexpr ULONG kAxesYMin = 807;
inline constexpr ULONG kAxesYOutside = 808;
inline constexpr ULONG kAxesYMax = 809;
inline constexpr ULONG kAxesPolar = 810;
inline constexpr ULONG kAxesYRangeAuto = 811;
inline constexpr ULONG kAxesXOutside = 812;
inline constexpr ULONG kAxesXMajor = 813;
inline constexpr ULONG kAxesXLinear = 815;
inline constexpr ULONG kAxesXLog = 816;
inline constexpr ULONG kAxesXTicksAuto = 817;
inline constexpr ULONG kAxesYTicksAuto = 818;
inline constexpr ULONG kAxesYMajor = 819;
inline constexpr ULONG kAxesYMinor = 821;
inline constexpr ULONG kAxesYLinear = 823;
inline constexpr ULONG kAxesYLog = 824;
inline constexpr ULONG kAxesXGroup = 825; // also the label of the x text on page 900
inline constexpr ULONG kAxesYGroup = 826; // also the label of the y text on page 900

// Display page 700.
inline constexpr ULONG kDisplayAxisRatio = 703;
inline constexpr USHORT kCmdDisplayForeground = 704;
inline constexpr USHORT kCmdDisplayBackground = 705;
inline constexpr ULONG kDisplayForegroundSwatch = 706;
inline constexpr ULONG kDisplayBackgroundSwatch = 707;
inline constexpr ULONG kDisplayFirstGrid = 708; // 708 .. 712: GRID 0 .. 4
inline constexpr int kDisplayGridCount = 5;
inline constexpr ULONG kDisplayFirstZeroLines = 713; // 713 .. 716: ZERO_LINES 0 .. 3
inline constexpr int kDisplayZeroLinesCount = 4;

// Axis-text page 900.
inline constexpr ULONG kTextNumbersFont = 904;
inline constexpr ULONG kTextLabelFont = 905;
inline constexpr ULONG kTextTitleFont = 906;
inline constexpr ULONG kTextNumbersSize = 907;
inline constexpr ULONG kTextLabelSize = 909;
inline constexpr ULONG kTextXLabel = 911;
inline constexpr ULONG kTextYLabel = 912;
inline constexpr ULONG kTextTitle = 913;
inline constexpr ULONG kTextXDecimals = 914;
inline constexpr ULONG kTextYDecimals = 915;
inline constexpr ULONG kTextShowFileName = 916;
inline constexpr ULONG kTextXDecimalsLabel = 831;
inline constexpr ULONG kTextYDecimalsLabel = 832;

// Legend page 500: four rows of an entry (502, 505, 508, 511) under its graph number (503, ...).
inline constexpr ULONG kLegend3DLook = 501;
inline constexpr ULONG kLegendFirstEntry = 502;
inline constexpr ULONG kLegendFirstNumber = 503;
inline constexpr ULONG kLegendRowStep = 3;
inline constexpr int kLegendRows = 4;
inline constexpr ULONG kLegendPlainTexts = 504; // "Texte farbig"
inline constexpr USHORT kCmdLegendRowsBack = 517;
inline constexpr USHORT kCmdLegendRowsForward = 518;
inline constexpr ULONG kLegendFirstPosition = 520; // 520 .. 524: corners 1 .. 4 and the free position
inline constexpr ULONG kLegendFreePosition = 524;
inline constexpr ULONG kLegendAutomatic = 527;
inline constexpr ULONG kLegendBoxLength = 530;
inline constexpr ULONG kLegendLineSpacing = 531;
inline constexpr ULONG kLegendFontSize = 532;
inline constexpr ULONG kLegendFont = 533;
inline constexpr ULONG kLegendOn = 535;
inline constexpr ULONG kMenuLegendPopup = 300;
inline constexpr USHORT kCmdLegendFromFile = 301;
inline constexpr USHORT kCmdLegendDefaults = 302;

// Z-axis page 3100 and Z-legend page 1700.
inline constexpr ULONG kZAxisGrid = 1701;
inline constexpr ULONG kZAxisColourTicks = 1702;
inline constexpr ULONG kZAxisLog = 1703;
inline constexpr ULONG kZLegendLabel = 1704;
inline constexpr ULONG kZAxisRangeAuto = 1705;
inline constexpr ULONG kZAxisMin = 1706;
inline constexpr ULONG kZAxisMax = 1707;
inline constexpr ULONG kZAxisTicksAuto = 1708;
inline constexpr ULONG kZAxisMajor = 1709;
inline constexpr ULONG kZAxisMinor = 1710;
inline constexpr ULONG kZLegendFirstPosition = 1711; // 1711 .. 1714: right, left, top, bottom
inline constexpr ULONG kZLegendShown = 1715;
inline constexpr ULONG kZLegendBoxScale = 1716;
inline constexpr ULONG kZLegendBoxOffset = 1717;
inline constexpr ULONG kZLegendFont = 1718;
inline constexpr ULONG kZLegendFontSize = 1719;
inline constexpr ULONG kZAxisInterpolation = 3101;
inline constexpr ULONG kZAxisInside = 3102;
inline constexpr ULONG kZAxisOutside = 3104;
inline constexpr ULONG kZAxisDecimals = 3106;

// ---- the free-text and vector pages of notebook 2 ---------------------------------------------------

// Text page 2900.
inline constexpr ULONG kTextPageText = 2901;
inline constexpr ULONG kTextPageSize = 2902;
inline constexpr ULONG kTextPageFont = 2903;
inline constexpr USHORT kCmdAddAnnotationPair = 2904; // on both pages
inline constexpr ULONG kTextPageAngle = 2905;
inline constexpr USHORT kCmdTextPageColour = 2906;
inline constexpr ULONG kTextPageColourSwatch = 2907;
inline constexpr ULONG kTextPageBox = 2908;
inline constexpr ULONG kTextPageBoxLength = 2909;
inline constexpr ULONG kTextPageFrame = 2910;
inline constexpr ULONG kTextPageBoxFill = 2911;
inline constexpr USHORT kCmdTextPageBoxColour = 2912;
inline constexpr ULONG kTextPageBoxSwatch = 2913;
inline constexpr ULONG kTextPagePlace = 2916;
inline constexpr ULONG kTextPageBoxLengthLabel = 2917;
inline constexpr ULONG kTextPageLineSpacing = 2918;

// Vector page 3000.
inline constexpr ULONG kVectorPageShow = 3001;
inline constexpr ULONG kVectorPagePlace = 3002;
inline constexpr ULONG kVectorPageWidth = 3003;
inline constexpr USHORT kCmdVectorPageColour = 3004;
inline constexpr ULONG kVectorPageColourSwatch = 3005;
inline constexpr ULONG kVectorPageFirstHead = 3006; // 3006 .. 3008: HEAD 0 .. 2
inline constexpr int kVectorPageHeadCount = 3;
inline constexpr ULONG kVectorPageWidthLabel = 3009;
inline constexpr ULONG kVectorPageMove = 3010;

// ---- pointers and timers ---------------------------------------------------------------------------

inline constexpr ULONG kPointerCursor = 144;
inline constexpr ULONG kPointerIcon = 256; // icon of every graph window
inline constexpr ULONG kPointerBusy1 = 303;
inline constexpr ULONG kPointerBusy2 = 304;

inline constexpr ULONG kTimerPreview = 32762;
inline constexpr ULONG kTimerBusy = 32766;

// ---- messages ----------------------------------------------------------------------------------------

// Messages of the menu frame.
inline constexpr ULONG kMsgDrawingStarts = WM_USER + 1; // busy pointer on
inline constexpr ULONG kMsgDrawingEnds = WM_USER + 2;   // busy pointer off

// Messages of the control dialog.
inline constexpr ULONG kMsgTakeLogText = WM_USER + 1;
inline constexpr ULONG kMsgShowMenuWindow = WM_USER + 2;
inline constexpr ULONG kMsgPopupMenu = WM_USER + 3; // the graph window's popup menu
inline constexpr ULONG kMsgScrollLog = WM_USER + 4;
inline constexpr ULONG kMsgCloseNotebook = WM_USER + 5; // mp1: notebook index
inline constexpr ULONG kMsgActivateMenuWindow = WM_USER + 6;
inline constexpr ULONG kMsgNotebookEnded = WM_USER + 100; // mp1: notebook index
inline constexpr ULONG kMsgPageChanged = WM_USER + 101;   // mp1: notebook index; mp2: old | new << 16

// Notebook pages: the refresh the control dialog sends to the page turned to; also the export
// dialog's refresh.
inline constexpr ULONG kMsgRefreshPage = WM_USER;
// A page shows its values again without reading them from their object, posted by itself (a graph
// page after the plot kind changed, the axes page after the polar switch, the contour colour page
// after its own changes).
inline constexpr ULONG kMsgShowPageAgain = WM_USER + 1;
// The first parameter of the refresh of the legend page that reloads its entries from the graphs
// without taking over its own edits.
inline constexpr MPARAM kReloadLegendEntries = 10;

// The second parameter of a save command that closes the program afterwards.
inline constexpr MPARAM kSourceClose = 10;
// The second parameter of an Apply: the page is being left, or another notebook applies.
inline constexpr MPARAM kApplyPageLeft = 10;
inline constexpr MPARAM kApplyFromOtherNotebook = 11;

// ---- notebooks ---------------------------------------------------------------------------------------

inline constexpr char kNotebookClass[] = "NoteBookClass";
inline constexpr ULONG kNotebookFrame = 10000;
inline constexpr ULONG kNotebookControl = 10010;
// Messages of a notebook window (sent under the target lock).
inline constexpr ULONG kMsgInsertPage = WM_USER + 102; // mp1: page index
inline constexpr ULONG kMsgDeletePage = WM_USER + 103; // mp1: page index

// ---- style dialogs -----------------------------------------------------------------------------------

// The line-style picture of the graph display page: the line dialog offers splines only there.
inline constexpr ULONG kIdGraphLinePicture = kGraphLinePicture;

// Symbol dialog.
inline constexpr ULONG kDlgSymbolStyle = 2500;
inline constexpr USHORT kIdSymbolApply = 2501;
inline constexpr USHORT kIdSymbolCancel = 2502;
inline constexpr USHORT kIdSymbolOk = 2503;
inline constexpr ULONG kIdSymbolNumbering = 2504;
inline constexpr ULONG kIdSymbolValueSet = 2505;

// Line-style dialog.
inline constexpr ULONG kDlgLineStyle = 2700;
inline constexpr ULONG kIdLineSpline = 2701;
inline constexpr USHORT kIdLineApply = 2702;
inline constexpr USHORT kIdLineOk = 2703;
inline constexpr USHORT kIdLineCancel = 2704;
inline constexpr ULONG kIdLineValueSet = 2705;

// Fill-pattern dialog.
inline constexpr ULONG kDlgFillPattern = 2800;
inline constexpr ULONG kIdPatternValueSet = 2801;
inline constexpr USHORT kIdPatternApply = 2802;
inline constexpr USHORT kIdPatternOk = 2803;
inline constexpr USHORT kIdPatternCancel = 2804;

// Colour dialog: radio buttons kIdColourFirst + colour, a swatch beside each.
inline constexpr ULONG kDlgColour = 200;
inline constexpr USHORT kIdColourOk = 201;
inline constexpr USHORT kIdColourCancel = 202;
inline constexpr ULONG kIdColourFirst = 203;
inline constexpr USHORT kIdColourApply = 219;
inline constexpr ULONG kIdColourGroup = 290;
inline constexpr ULONG kIdColourSwatchFirst = 291; // 16 swatches

// Style pictures (pointer resources): symbol s at kPointerSymbolFirst + s, line style l at
// kPointerLineStyleBase + l (1..8), fill pattern p at kPointerPatternBase + p (1..8).
inline constexpr ULONG kPointerSymbolFirst = 2506;
inline constexpr ULONG kPointerLineStyleBase = 2705;
inline constexpr ULONG kPointerPatternBase = 2804;

// ---- the modeless dialogs: export and print, data monitor, navigation -----------------------------

// Export and print (dialog 2400). Group boxes and labels have numbers of their own after 2420.
inline constexpr ULONG kDlgExport = 2400;
inline constexpr ULONG kExportType = 2401; // combo box of the file types
inline constexpr ULONG kExportWidth = 2402;
inline constexpr ULONG kExportPortrait = 2403;
inline constexpr ULONG kExportLandscape = 2404;
inline constexpr ULONG kExportTop = 2405; // "oben", for JPEG "wysiwyg"
inline constexpr ULONG kExportBottom = 2406;
inline constexpr USHORT kExportOk = 2408;
inline constexpr USHORT kCancelExport = 2409; // also pressed by the new-file command
inline constexpr USHORT kExportApply = 2410;
inline constexpr USHORT kExportPreview = 2411;
inline constexpr USHORT kExportPrint1 = 2412;
inline constexpr USHORT kExportPrint2 = 2413;
inline constexpr ULONG kExportOptimalScaling = 2414;
inline constexpr ULONG kExportHeight = 2416;
inline constexpr USHORT kExportAnimate = 2417;
inline constexpr ULONG kExportFrames = 2418;
inline constexpr ULONG kExportFramesLabel = 2419;
inline constexpr ULONG kExportUnit = 2420; // unit or resolution
inline constexpr ULONG kExportTypeGroup = 2421;
inline constexpr ULONG kExportFormatGroup = 2422;
inline constexpr ULONG kExportPositionGroup = 2423;
inline constexpr ULONG kExportSizeGroup = 2424;
inline constexpr ULONG kExportTimes = 2425; // the "x" between width and height
inline constexpr ULONG kExportFileGroup = 2426;
inline constexpr ULONG kExportAnimationGroup = 2427;
inline constexpr ULONG kExportPrintGroup = 2428;

// Data monitor (dialog 600).
inline constexpr ULONG kDlgDataMonitor = 600;
inline constexpr ULONG kMonitorInterval = 601;
inline constexpr USHORT kMonitorStart = 602;
inline constexpr USHORT kMonitorStop = 603;
inline constexpr USHORT kCancelDataMonitor = 604; // also pressed by the new-file command
inline constexpr ULONG kMonitorUpdates = 605;
inline constexpr ULONG kMonitorTriggerMode = 606;
inline constexpr ULONG kMonitorTrigger = 607;
inline constexpr ULONG kMonitorExport = 608;
inline constexpr ULONG kMonitorExportCount = 609;
inline constexpr ULONG kMonitorExportLabel = 610;
inline constexpr ULONG kMonitorIntervalLabel = 611;
inline constexpr ULONG kMonitorSecondsLabel = 612;
inline constexpr ULONG kMonitorUpdatesLabel = 613;

// Navigation (dialog 2200).
inline constexpr ULONG kDlgNavigation = 2200;
inline constexpr USHORT kCancelNavigation = 2201; // also pressed by the new-file command
inline constexpr USHORT kNavigationZoomInY = 2202;
inline constexpr USHORT kNavigationZoomOutY = 2203;
inline constexpr USHORT kNavigationShiftUp = 2204;
inline constexpr USHORT kNavigationShiftDown = 2205;
inline constexpr USHORT kNavigationShiftLeft = 2206;
inline constexpr USHORT kNavigationShiftRight = 2207;
inline constexpr USHORT kNavigationApply = 2208;
inline constexpr USHORT kNavigationReset = 2209;
inline constexpr USHORT kNavigationZoomInX = 2210;
inline constexpr USHORT kNavigationZoomOutX = 2211;
inline constexpr ULONG kNavigationCursorMode = 2212;
inline constexpr ULONG kNavigationDivisor = 2213;
inline constexpr ULONG kNavigationCloseAfterApply = 2215;
inline constexpr ULONG kNavigationZoomXGroup = 2216;
inline constexpr ULONG kNavigationZoomYGroup = 2217;
inline constexpr ULONG kNavigationShiftGroup = 2218;
inline constexpr ULONG kNavigationDivisorGroup = 2219;
inline constexpr ULONG kNavigationDivisorLabel = 2220;
inline constexpr ULONG kPointerArrowUp = 2221; // the pictures of the shift buttons up and down
inline constexpr ULONG kPointerArrowDown = 2222;

// Timers of the modeless dialogs.
inline constexpr ULONG kTimerExportWatch = 32763; // the export dialog waits for the drawing
inline constexpr ULONG kTimerMonitorConverter = 32764;
inline constexpr ULONG kTimerMonitorTick = 32765;

// Messages of the modeless dialogs.
inline constexpr ULONG kMsgRefresh = WM_USER;         // the export dialog after an Apply of the open pages; navigation
inline constexpr ULONG kMsgMonitorWake = WM_USER + 7; // the trigger watch: the monitor looks again now

// ---- contour pages -------------------------------------------------------------------------------

// Files page (dialog 1800) and its popup menu.
inline constexpr ULONG kMenuContourFilesPopup = 192;
inline constexpr USHORT kCmdContourRelativePaths = 189;
inline constexpr ULONG kContourZGroup = 1801;
inline constexpr USHORT kCmdContourZMode = 1802;
inline constexpr ULONG kContourZName = 1803;
inline constexpr USHORT kCmdContourZBrowse = 1804;
inline constexpr USHORT kCmdContourCountSwitch = 1805;
inline constexpr ULONG kContourCount = 1806;
inline constexpr ULONG kContourZType = 1807;
inline constexpr ULONG kContourZRecord = 1808;
inline constexpr ULONG kContourZElement = 1809;
inline constexpr ULONG kContourZRecordLabel = 1810;
inline constexpr ULONG kContourXYGroup = 1811;
inline constexpr USHORT kCmdContourXYMode = 1812;
inline constexpr ULONG kContourXYName = 1813;
inline constexpr USHORT kCmdContourXYBrowse = 1814;
inline constexpr ULONG kContourXYType = 1815;
inline constexpr ULONG kContourXRecordLabel = 1816;
inline constexpr ULONG kContourXRecord = 1817;
inline constexpr ULONG kContourXElement = 1818;
inline constexpr ULONG kContourYRecordLabel = 1819;
inline constexpr ULONG kContourYRecord = 1820;
inline constexpr ULONG kContourYElement = 1821;
inline constexpr ULONG kContourBlockLabel = 1822;
inline constexpr ULONG kContourBlockSize = 1823;
inline constexpr ULONG kContourBlockUnit = 1824;
inline constexpr ULONG kContourXElementLabel = 1825;
inline constexpr ULONG kContourYElementLabel = 1826;
inline constexpr USHORT kCmdContourCopyZ = 1827;

// Data page (dialog 1900): axis a (0 x, 1 y, 2 z) has its offset at kContourFirstOffset + a,
// its factor at kContourFirstFactor + a and its transform at kContourFirstTransform + a.
inline constexpr ULONG kContourFirstOffset = 1901;
inline constexpr ULONG kContourFirstFactor = 1904;
inline constexpr ULONG kContourFirstTransform = 1907;
inline constexpr ULONG kContourXDataGroup = 1910;
inline constexpr ULONG kContourYDataGroup = 1911;

// Symbol and line page (dialog 2000).
inline constexpr ULONG kContourSymbolsOn = 2001;
inline constexpr ULONG kContourSymbolPicture = 2002;
inline constexpr ULONG kContourSymbolHeight = 2003;
inline constexpr USHORT kCmdContourSymbolColour = 2004;
inline constexpr ULONG kContourSymbolInterval = 2005;
inline constexpr ULONG kContourSymbolSwatch = 2006;
inline constexpr ULONG kContourLinesOn = 2007;
inline constexpr ULONG kContourLevelGroup = 2008;
inline constexpr USHORT kCmdContourLevelMode = 2009;
inline constexpr ULONG kContourLevelName = 2010;
inline constexpr USHORT kCmdContourLevelBrowse = 2011;
inline constexpr ULONG kContourLinePicture = 2012;
inline constexpr ULONG kContourLineWidth = 2013;
inline constexpr ULONG kContourLevelsRelative = 2014;
inline constexpr ULONG kContourClipData = 2015;
inline constexpr USHORT kCmdContourSymbol = 2017;
inline constexpr USHORT kCmdContourLineStyle = 2018;

// Colour page (dialog 2100) and its popup menu. Zone i (0..4) has its check at
// kContourFirstZone + kContourZoneStep * i, followed by its lower limit, upper limit and count;
// support point j (0..4) its check at kContourFirstPoint + kContourPointStep * j, followed by its
// colour button and its position.
inline constexpr ULONG kMenuPalettePopup = 305;
inline constexpr USHORT kCmdPaletteLoad = 306;
inline constexpr USHORT kCmdPaletteSave = 307;
inline constexpr ULONG kContourBorderLines = 2016;
inline constexpr ULONG kContourAreasOn = 2101;
inline constexpr ULONG kContourZonesRelative = 2102;
inline constexpr ULONG kContourFirstZone = 2103;
inline constexpr ULONG kContourZoneStep = 4;
inline constexpr ULONG kContourFirstPoint = 2123;
inline constexpr ULONG kContourPointStep = 3;
inline constexpr ULONG kContourColourCentre = 2138;
inline constexpr ULONG kContourCentreValue = 2139;

} // namespace ids
