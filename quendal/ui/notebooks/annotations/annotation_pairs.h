// What the text and vector pages share: the pair of the notebook's current page, adding a pair,
// and arming a mouse placement in the graph window.
#pragma once

#include "platform/pm/pm.h"

#include <cstdint>

struct PlotControl;
struct StyleRequest;

namespace annotation_pairs {

// Text page 2i and vector page 2i + 1 show pair i: the pair of notebook 2's current page.
int PairOf(const PlotControl& control);

// "~Hinzufügen": notebook 2 gets the pages of one more pair (refused with a message at 30 pairs),
// whose text and vector start with their defaults. The pair counts once it is applied.
void AddAnnotationPair(HWND page, PlotControl& control);

// An Apply of the user (or of the page's colour dialog) makes pair `pair` one of the plot's.
void CountPair(PlotControl& control, int pair);
// The next drawing waits for the mouse: the colour dialog closes, the notebooks make room, and
// the placement state `ui_state` is set.
void ArmPlacement(PlotControl& control, StyleRequest& colour, std::int16_t ui_state);

} // namespace annotation_pairs
