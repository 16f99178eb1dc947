// Where the records of a parameter file stand and where their fields stand in them, in bytes,
// written down here for the tests on their own: the tests check the program's readers and
// writers against these numbers and take none from the program.
#pragma once

#include <cstddef>

namespace record_offsets {

// The file: a 16-byte tag, the coordinate-system record, then in a 2-D file the graph records,
// in a 3-D file the Z legend and the contour record.
inline constexpr std::size_t kTagBytes = 16;
// The title at 420 leaves 100 bytes up to this size.
inline constexpr std::size_t kCoordinateSystemBytes = 520;
inline constexpr std::size_t kGraphBytes = 1728;
inline constexpr std::size_t kZLegendBytes = 180;
inline constexpr std::size_t kContourBytes = 1784;
// The text at 44 and its 500 bytes fill the record exactly.
inline constexpr std::size_t kTextBytes = 544;

inline constexpr std::size_t kCoordinateSystemAt = kTagBytes;
// 16 + 520 = 536; with 1728 bytes to a graph, the second one starts at 2264.
inline constexpr std::size_t kFirstGraphAt = kCoordinateSystemAt + kCoordinateSystemBytes;
// The same place as the first graph, 536, since a file holds either graphs or the Z legend and
// contour.
inline constexpr std::size_t kZLegendAt = kCoordinateSystemAt + kCoordinateSystemBytes;
// 536 + 180 = 716, so the contour record ends at 716 + 1784 = 2500.
inline constexpr std::size_t kContourAt = kZLegendAt + kZLegendBytes;

namespace coordinate_system {
// Offsets count from the start of the record: kXMin at 8 stands at 16 + 8 = 24 in the file.
inline constexpr std::size_t kAxisRatio = 0;
inline constexpr std::size_t kBackgroundColour = 4;
inline constexpr std::size_t kXMin = 8;
inline constexpr std::size_t kXMax = 12;
inline constexpr std::size_t kXMajor = 16;
inline constexpr std::size_t kXMinor = 20;
inline constexpr std::size_t kYMin = 24;
inline constexpr std::size_t kYMax = 28;
// The four bytes at 32 have no name here, so this offset does not follow directly from kYMax.
inline constexpr std::size_t kYMinor = 36;
inline constexpr std::size_t kGrid = 40;
inline constexpr std::size_t kAxisScaling = 42;
inline constexpr std::size_t kZeroLines = 44;
inline constexpr std::size_t kShowFileName = 46;
inline constexpr std::size_t kFileName = 48; // 100 bytes
// 48 + 100 = 148: the file name ends right where this field begins.
inline constexpr std::size_t kLegendPosition = 148;
inline constexpr std::size_t kLegendStyle = 150;
inline constexpr std::size_t kLegendX = 152;
inline constexpr std::size_t kLegendBoxLength = 176;
inline constexpr std::size_t kLegendLineSpacing = 180;
inline constexpr std::size_t kLegendFontSize = 184;
inline constexpr std::size_t kNumbersFont = 188;
inline constexpr std::size_t kLabelFont = 192;
inline constexpr std::size_t kTitleFont = 196;
inline constexpr std::size_t kLegendFont = 200;
inline constexpr std::size_t kNumbersFontSize = 204;
inline constexpr std::size_t kLabelFontSize = 208;
inline constexpr std::size_t kXDecimals = 212;
inline constexpr std::size_t kYDecimals = 216;
// Three texts of 100 bytes follow one another from 220 to 320, 420 and the record's end at 520.
inline constexpr std::size_t kXLabel = 220; // 100 bytes
inline constexpr std::size_t kYLabel = 320;
inline constexpr std::size_t kTitle = 420;
} // namespace coordinate_system

namespace graph {
inline constexpr std::size_t kYDirectory = 0;
inline constexpr std::size_t kYFile = 255;
// Folder and file name take 255 bytes each and end at 510; two bytes of padding bring the factor
// to 512.
inline constexpr std::size_t kYFactor = 512;
inline constexpr std::size_t kYFirstRecord = 520;
// Only the y group has the point count between its first record and first element; in the x and
// error groups these two are 4 bytes apart, not 8.
inline constexpr std::size_t kPointCount = 524;
inline constexpr std::size_t kYFirstElement = 528;
inline constexpr std::size_t kXDirectory = 532;
inline constexpr std::size_t kXFile = 787;
// 787 + 255 = 1042, padded to 1044. That is a multiple of 4 but not of 8, so a layout with 8-byte
// alignment would shift everything from here on.
inline constexpr std::size_t kXFactor = 1044;
inline constexpr std::size_t kXFirstRecord = 1052;
inline constexpr std::size_t kXFirstElement = 1056;
inline constexpr std::size_t kErrorDirectory = 1060;
inline constexpr std::size_t kErrorFile = 1315;
// The same pattern a third time: 1060 + 255 = 1315, 1315 + 255 = 1570, padded to 1572.
inline constexpr std::size_t kErrorFactor = 1572;
inline constexpr std::size_t kErrorFirstRecord = 1580;
inline constexpr std::size_t kErrorFirstElement = 1584;
inline constexpr std::size_t kBlockSize = 1588;
inline constexpr std::size_t kLegendText = 1592; // 100 bytes
inline constexpr std::size_t kPlotType = 1692;
inline constexpr std::size_t kXType = 1694;
inline constexpr std::size_t kYType = 1696;
inline constexpr std::size_t kTransform = 1698;
inline constexpr std::size_t kXStart = 1700;
inline constexpr std::size_t kXEnd = 1704;
// Two bytes at 1708 stay unnamed between the end of the 4-byte kXEnd and this field.
inline constexpr std::size_t kErrorColour = 1710;
inline constexpr std::size_t kColour = 1712;
inline constexpr std::size_t kBarChart = 1714;
inline constexpr std::size_t kStep = 1716;
inline constexpr std::size_t kSymbol = 1718;
inline constexpr std::size_t kSymbolHeight = 1720;
inline constexpr std::size_t kLineStyle = 1724;
// The last two bytes of the record: 1726 + 2 = 1728.
inline constexpr std::size_t kLineWidth = 1726;
} // namespace graph

namespace text {
inline constexpr std::size_t kFont = 36;
inline constexpr std::size_t kText = 44; // 500 bytes
} // namespace text

namespace z_legend {
// The first 24 bytes of the record have no names here.
inline constexpr std::size_t kZMin = 24;
inline constexpr std::size_t kZMax = 28;
inline constexpr std::size_t kZMajor = 32;
inline constexpr std::size_t kZMinor = 36;
inline constexpr std::size_t kGridInterpolation = 40;
inline constexpr std::size_t kZLog = 44;
inline constexpr std::size_t kPosition = 52;
inline constexpr std::size_t kBoxScale = 56;
inline constexpr std::size_t kBoxOffset = 60;
inline constexpr std::size_t kNumbersFont = 64;
inline constexpr std::size_t kFont = 68;
inline constexpr std::size_t kFontSize = 72;
inline constexpr std::size_t kZDecimals = 76;
// 80 + 100 = 180, the size of the record.
inline constexpr std::size_t kLabel = 80;
} // namespace z_legend

namespace contour {
// The first 255 bytes belong to no name here; the file name ends at 510 and is padded to 512 as in
// the graph record.
inline constexpr std::size_t kZFile = 255;
inline constexpr std::size_t kPointCount = 512;
inline constexpr std::size_t kFirstRecord = 516; // three, for x, y and z
inline constexpr std::size_t kFirstElement = 528;
// Three factors of 8 bytes fill the space up to the block size: 540 + 24 = 564.
inline constexpr std::size_t kFactor = 540;
inline constexpr std::size_t kBlockSize = 564;
inline constexpr std::size_t kXYDirectory = 568;
inline constexpr std::size_t kXYFile = 823;
// 823 + 255 = 1078, already even, so this field follows the name without padding.
inline constexpr std::size_t kXYType = 1078;
inline constexpr std::size_t kZType = 1080;
inline constexpr std::size_t kTransform = 1082;
inline constexpr std::size_t kDisplayMode = 1088;
// Zone n, counted from 0, starts at 1092 + 12 * n; the fifth starts at 1140 and ends at 1152,
// where kPosition begins.
inline constexpr std::size_t kZones = 1092; // five of 12 bytes: from, to, colours
inline constexpr std::size_t kPosition = 1152;
// The positions and the three colour parts start 20 bytes apart: 1152, 1172, 1192 and 1212.
inline constexpr std::size_t kRed = 1172;
inline constexpr std::size_t kGreen = 1192;
inline constexpr std::size_t kBlue = 1212;
inline constexpr std::size_t kCentreValue = 1236;
inline constexpr std::size_t kZonesRelative = 1240;
inline constexpr std::size_t kClipData = 1248;
inline constexpr std::size_t kSymbolInterval = 1252;
inline constexpr std::size_t kSymbol = 1254;
inline constexpr std::size_t kSymbolHeight = 1256;
inline constexpr std::size_t kLevelDirectory = 1268;
inline constexpr std::size_t kLevelFile = 1523;
// 1268 + 255 = 1523 and 1523 + 255 = 1778, again without padding.
inline constexpr std::size_t kLineStyle = 1778;
// The record runs to 1784, four bytes past the start of this field.
inline constexpr std::size_t kLineWidth = 1780;
} // namespace contour

} // namespace record_offsets
