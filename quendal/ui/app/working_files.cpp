// Removal of the temporary PostScript and preview files.
#include "quendal/ui/app/working_files.h"

#include <cstdio>
#include <string>

#include "quendal/engine/model/plot_control.h"

std::string PreviewFileName(const char* tempPostScriptFile)
{
    std::string preview = tempPostScriptFile;
    const std::size_t slash = preview.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    if (preview.compare(name, 3, "out") == 0)
        preview.replace(name, 3, "pre");
    return preview;
}

void RemoveWorkingFiles(const PlotControl& control)
{
    if (control.TEMP_PS_FILE[0] == '\0')
        return;
    std::remove(control.TEMP_PS_FILE);
    const std::string preview = PreviewFileName(control.TEMP_PS_FILE);
    if (preview != control.TEMP_PS_FILE)
        std::remove(preview.c_str());
}
