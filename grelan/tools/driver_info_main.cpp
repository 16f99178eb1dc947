// Writes grelan.driver_info: one line "name:menu text:type:module:sequence:tag" per device, so
// PLplot's dynamic-driver loader finds grelan's devices in the module grelan.so.
#include "grelan/device_rows.h"

#include <cstdio>
#include <fstream>
#include <iostream>

// Writes beside OUTPUT first and renames at the end, so a failed write leaves an earlier OUTPUT as
// it was. Exits with 2 for a wrong argument count, 1 for a failed write or rename, 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: grelan-driver-info OUTPUT\n";
        return 2;
    }
    const std::string path = argv[1];
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        int sequence = 1;
        for (const auto& row : grelan::kDeviceTable) {
            out << row.name << ':' << row.menu_text << ':' << static_cast<int>(row.kind) << ':' << grelan::kDriverModule
                << ':' << sequence++ << ':' << row.name << '\n';
        }
        // Closing flushes the buffered rows before the stream is tested; left to the destructor, a
        // full disk would go unnoticed.
        out.close();
        if (!out) {
            std::cerr << "grelan-driver-info: cannot write " << temporary << '\n';
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::cerr << "grelan-driver-info: cannot rename " << temporary << " to " << path << '\n';
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
