// The process-wide option settings.
#include "toravin/settings.h"

namespace toravin {

ConverterSettings& settings()
{
    static ConverterSettings instance;
    return instance;
}

} // namespace toravin
