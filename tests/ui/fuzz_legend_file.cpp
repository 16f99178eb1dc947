// Fuzz target: a legend file of any bytes gives at most one text per graph, each at most 99
// characters without trailing blanks or line ends, and the graphs take them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/coordinate/legend_file.h"
#include "quendal/ui/notebooks/coordinate/legend_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static PlotControl* control = [] {
        auto* pc = new PlotControl;
        pc->GRAPH_COUNT = MAX_NR_OF_GRAPHS;
        for (int n = 0; n < MAX_NR_OF_GRAPHS; ++n)
            pc->GRAPHS[n].NUMBER = static_cast<std::int16_t>((n * 7) % MAX_NR_OF_GRAPHS);
        return pc;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto texts = legend_file::ParseLegendTexts(bytes, MAX_NR_OF_GRAPHS);
    if (texts.size() > MAX_NR_OF_GRAPHS)
        std::abort();
    for (const std::string& text : texts)
        if (text.size() > legend_file::kTextLength || (!text.empty() && static_cast<unsigned char>(text.back()) <= ' '))
            std::abort();
    legend_rows::TakeLegendTexts(*control, texts);
    return 0;
}
