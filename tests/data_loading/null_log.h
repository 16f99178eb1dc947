// A log that drops every line, for the fuzz targets.
#pragma once

#include "quendal/engine/support/load_log.h"

class NullLog : public LoadLog {
public:
    void Write(LogMode, std::string_view) override { }
};
