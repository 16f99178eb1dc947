// Page drawing: the colour maps of a stream, and one whole page in its fixed order with the
// mouse placement of legend, texts and vectors on the screen.
#pragma once

struct PlotControl;

// Once per drawing thread after the output set-up: the extended font set, the escape
// character, colour map 0 as the program's colours need it and 100 colours in colour map 1.
void QUENDAL_SETUP_COLOUR_MAPS();

// Draws the page on the current stream. first is 1 until the stream is initialised (the page
// then starts it) and 0 afterwards. Exports (PostScript, PPM) never wait for the mouse.
void QUENDAL_DRAW_PAGE(PlotControl* control, int& first, int postScript);
