// The Z legend: record layout, defaults, page exchange, and the layout of the colour bar and the
// plot viewport.
#include "quendal/engine/model/zlegend.h"

#include "quendal/engine/model/coordinate_system.h"

// Keeps the colour legend's record, exchanges it with the pages and works out where the bar and
// the plot box go. LayoutViewports picks both from POSITION, places the bar and hands the plot box
// to the coordinate system. FitToAspect can later move the bar alone for another aspect ratio.
// ASPECT and ASPECT_SET link the two: while ASPECT_SET is 0, each layout without a polar frame
// takes the default aspect of the position.
static_assert(kZLegendRecordSize == 180);

namespace {

// The fields that the pages show and set: Z_MIN .. Z_DECIMALS without NUMBERS_FONT, and the label.
// A change of the first list needs the data read again; of the second, only a new drawing.
using ZLegendReloadFields = record_fields::Members<&ZLegendRecord::Z_MIN, &ZLegendRecord::Z_MAX, &ZLegendRecord::Z_LOG,
                                                   &ZLegendRecord::POSITION>;
using ZLegendDisplayFields =
    record_fields::Members<&ZLegendRecord::Z_MAJOR, &ZLegendRecord::Z_MINOR, &ZLegendRecord::GRID_INTERPOLATION,
                           &ZLegendRecord::COLOUR_TICKS, &ZLegendRecord::BOX_SCALE, &ZLegendRecord::BOX_OFFSET,
                           &ZLegendRecord::FONT, &ZLegendRecord::FONT_SIZE, &ZLegendRecord::Z_DECIMALS,
                           &ZLegendRecord::LABEL>;

// NUMBERS_FONT, the colour, BAR_ASPECT and VIEWPORT are in neither list, so a page cannot change
// them.
void CopyPageFields(ZLegendRecord& to, const ZLegendRecord& from)
{
    ZLegendReloadFields::Copy(to, from);
    ZLegendDisplayFields::Copy(to, from);
}

void SetRange(float* pair, float low, float high)
{
    pair[0] = low;
    pair[1] = high;
}

void Shift(float* pair, float by)
{
    pair[0] += by;
    pair[1] += by;
}

// The default aspect of a plot beside a bar at each position.
constexpr float kDefaultAspect[5] = {0.75F, 0.82F, 0.86F, 0.60F, 0.57F};

} // namespace

// The offsets leave gaps after the 16-bit fields: FOREGROUND_COLOUR fills 20 and 21, and Z_MIN
// starts at 24.
template <typename Self, typename Io>
void ZLegendRecord::Fields(Self& r, Io& io)
{
    io.F32(0, r.BAR_ASPECT);
    for (std::size_t i = 0; i < 4; ++i)
        io.F32(4 + 4 * i, r.VIEWPORT[i]);
    io.S16(20, r.FOREGROUND_COLOUR);
    io.F32(24, r.Z_MIN);
    io.F32(28, r.Z_MAX);
    io.F32(32, r.Z_MAJOR);
    io.S32(36, r.Z_MINOR);
    io.S16(40, r.GRID_INTERPOLATION);
    io.S32(44, r.Z_LOG);
    io.S32(48, r.COLOUR_TICKS);
    io.S16(52, r.POSITION);
    io.F32(56, r.BOX_SCALE);
    io.F32(60, r.BOX_OFFSET);
    io.S32(64, r.NUMBERS_FONT);
    io.S32(68, r.FONT);
    io.F32(72, r.FONT_SIZE);
    io.S32(76, r.Z_DECIMALS);
    io.Text(80, r.LABEL);
    static_assert(80 + sizeof(r.LABEL) == kZLegendRecordSize);
}

template struct record_fields::FieldTable<ZLegendRecord>;

ZLegend::ZLegend() = default;

void ZLegend::SetDefaults()
{
    ZLegendRecord defaults;
    // The bar's geometry outlives the reset, because it comes from the layout and not from the
    // defaults.
    defaults.BAR_ASPECT = record.BAR_ASPECT;
    for (std::size_t i = 0; i < 4; ++i)
        defaults.VIEWPORT[i] = record.VIEWPORT[i];
    record = defaults;
    BACKGROUND_COLOUR = 15;
    // The next layout then chooses the aspect from the position instead of fitting an old one.
    ASPECT_SET = 0;
    ASPECT = 0.0F;
}

void ZLegend::GetPage(ZLegendPageValues& values)
{
    // A negative scale is replaced in the record too, not just in the page, so a page handed back
    // unedited does not count as a change.
    if (record.BOX_SCALE < 0.0F) {
        record.BOX_SCALE = 0.7F;
        record.BOX_OFFSET = -1.0F;
        record.FONT_SIZE = 1.0F;
    }
    CopyPageFields(values, record);
}

int ZLegend::PageDiffers(const ZLegendPageValues& v) const
{
    // The reload fields are tested first, so an edit that touches both lists reports 1 and the new
    // read is not missed.
    if (ZLegendReloadFields::Differ(v, record))
        return 1;
    if (ZLegendDisplayFields::Differ(v, record))
        return 2;
    return 0;
}

int ZLegend::SetPage(const ZLegendPageValues& values)
{
    // The comparison has to come before the copy, after which the two would be equal.
    const int differs = PageDiffers(values);
    if (differs > 0)
        CopyPageFields(record, values);
    return differs;
}

int ZLegend::Read(std::FILE* file, std::int16_t background)
{
    if (!record_fields::ReadRecord(file, record))
        return 1;
    // The aspect is not part of the record, so the next layout works with the ASPECT already held
    // here.
    ASPECT_SET = 1;
    BACKGROUND_COLOUR = background;
    return 0;
}

int ZLegend::Write(std::FILE* file) const { return record_fields::WriteRecord(file, record); }

namespace {

// The bar beside, above or below the plot box, moved as far as a box of this aspect ratio needs.
void PlaceBar(ZLegendRecord& r, const CoordinateSystem& cs, float ratio)
{
    // VIEWPORT holds the low and high x, then the low and high y. Each case sets only the pair
    // across the bar; LayoutViewports sets the pair along it. Since SetRange starts from fixed
    // numbers, repeated calls do not add up their shifts.
    float* barX = &r.VIEWPORT[0];
    float* barY = &r.VIEWPORT[2];
    switch (r.POSITION) {
    case 1:
        SetRange(barX, 0.85F, 0.98F);
        // A ratio of 1.02 is 0.20 over the limit and moves the bar left by 0.03, to 0.82 and 0.95.
        if (ratio > 0.82F)
            Shift(barX, -(ratio - 0.82F) * 0.15F);
        break;
    case 2:
        SetRange(barX, 0.03F, 0.16F);
        // Without the text of this axis the bar can stand nearer to the plot.
        if (!cs.HasAxisText(1))
            Shift(barX, 0.05F);
        if (ratio > 0.86F)
            Shift(barX, (ratio - 0.86F) * 0.18F);
        break;
    case 3:
        SetRange(barY, 0.83F, 0.95F);
        if (!cs.HasAxisText(2))
            Shift(barY, -0.08F);
        // A ratio of 0.40 moves the bar down by 0.09, from 0.83 and 0.95 to 0.74 and 0.86.
        if (ratio < 0.6F)
            Shift(barY, -(0.6F - ratio) * 0.45F);
        break;
    case 4:
        SetRange(barY, 0.06F, 0.21F);
        if (!cs.HasAxisText(0))
            Shift(barY, 0.08F);
        if (ratio < 0.57F)
            Shift(barY, (0.57F - ratio) * 0.45F);
        break;
    default: break;
    }
}

} // namespace

void ZLegend::LayoutViewports(CoordinateSystem& cs, int plotKind)
{
    const bool polar = plotKind == kPlotPolarContour;
    // A polar plot takes its bar only at the side; the change is written to the record and so
    // remains for later plots.
    if (polar && (record.POSITION == 3 || record.POSITION == 4))
        record.POSITION = 1;
    // POSITION indexes the table of defaults, so a value outside 0 to 4 falls back to the first
    // entry.
    const bool known = record.POSITION >= 0 && record.POSITION <= kLastZLegendPosition;
    const float defaultAspect = known ? kDefaultAspect[record.POSITION] : kDefaultAspect[0];
    float plot[4] = {0.14F, 0.91F, 0.11F, 0.89F};
    switch (record.POSITION) {
    case 1:
        record.BAR_ASPECT = 12.0F;
        SetRange(&record.VIEWPORT[2], 0.11F, 0.90F);
        plot[0] = polar ? 0.0F : 0.14F;
        plot[1] = 0.85F;
        plot[3] = 0.90F;
        break;
    case 2:
        record.BAR_ASPECT = 12.0F;
        SetRange(&record.VIEWPORT[2], 0.11F, 0.90F);
        plot[0] = 0.27F;
        plot[1] = polar ? 0.98F : 0.95F;
        plot[3] = 0.90F;
        break;
    case 3:
        record.BAR_ASPECT = 0.07F;
        SetRange(&record.VIEWPORT[0], 0.14F, 0.91F);
        plot[3] = 0.73F;
        break;
    case 4:
        record.BAR_ASPECT = 0.07F;
        SetRange(&record.VIEWPORT[0], 0.14F, 0.91F);
        plot[2] = 0.31F;
        break;
    default: break;
    }
    // The default aspects equal the limits in PlaceBar, so this sets the bar without any aspect
    // shift. It is also the final place when the stored aspect is 0, which FitToAspect ignores.
    PlaceBar(record, cs, defaultAspect);
    if (polar) {
        // The polar frame is square: the bar moves in towards it, and nothing is fitted.
        if (record.POSITION == 1)
            Shift(&record.VIEWPORT[0], -0.07F);
        else if (record.POSITION == 2)
            Shift(&record.VIEWPORT[0], 0.05F);
    } else if (ASPECT_SET) {
        FitToAspect(ASPECT, cs);
    } else {
        ASPECT = defaultAspect;
    }
    // The polar frame gets the aspect 1 directly; ASPECT keeps its value for a later plot of
    // another kind.
    cs.SetViewport(plot[0], plot[1], plot[2], plot[3], polar ? 1.0F : ASPECT);
}

void ZLegend::FitToAspect(float ratio, CoordinateSystem& cs)
{
    if (ratio == 0.0F)
        return;
    // Only a different ratio is marked as set. After a default of 0.82, a call with 0.82 leaves
    // ASPECT_SET at 0, so moving the legend to the top still brings 0.60.
    if (ratio != ASPECT) {
        ASPECT = ratio;
        ASPECT_SET = 1;
    }
    PlaceBar(record, cs, ratio);
}
