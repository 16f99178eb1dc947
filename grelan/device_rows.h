// The names, menu texts and types of grelan's ten devices, in device-number order. Shared by the
// device table and the build-time generator of grelan.driver_info.
#pragma once

#include <array>
#include <string_view>

namespace grelan {

enum class DeviceKind { Interactive = 1, File = 0 };

struct DeviceTableEntry {
    std::string_view menu_text;
    std::string_view name;
    DeviceKind kind;
};

inline constexpr std::array<DeviceTableEntry, 10> kDeviceTable = {{
    {"OS/2 PM Screen", "os2", DeviceKind::Interactive},
    {"PostScript File (monochrome, landscape)", "psml", DeviceKind::File},
    {"PostScript File (color, landscape)", "pscl", DeviceKind::File},
    {"PostScript File (monochrome, portrait)", "psmp", DeviceKind::File},
    {"PostScript File (monochrome, portrait, top)", "psmpt", DeviceKind::File},
    {"PostScript File (monochrome, portrait, bottom)", "psmpb", DeviceKind::File},
    {"PostScript File (color, portrait)", "pscp", DeviceKind::File},
    {"PostScript File (color, portrait, top)", "pscpt", DeviceKind::File},
    {"PostScript File (color, portrait, bottom)", "pscpb", DeviceKind::File},
    {"PDB (PPM) Driver", "pbm", DeviceKind::File},
}};

inline constexpr int kDeviceCount = static_cast<int>(kDeviceTable.size());

// The module name under which PLplot loads the devices (grelan.so in the driver folder).
inline constexpr std::string_view kDriverModule = "grelan";

// Index into kDeviceTable of an exactly matching name, or -1.
constexpr int FindDeviceRow(std::string_view name)
{
    for (int i = 0; i < kDeviceCount; ++i)
        if (kDeviceTable[i].name == name)
            return i;
    return -1;
}

} // namespace grelan
