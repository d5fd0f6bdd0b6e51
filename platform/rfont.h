// The sheet library's font calls the coded texts of view areas measure
// with, beside the metrics of canvas.h (RFONT_HEIGHT, RFONT_WIDTH,
// RFONT_SPACE): selecting a font, asking for the current one, and the
// offset of the base line below the top of a text line.
//
//   Set_RFont, pxQFID, RFONT_Y0
#pragma once

// Selects the font (a desktop font code) for drawing and measuring.
void Set_RFont(int font);
// The font selected now.
int pxQFID();
// Pixels from the top of a text line of the current font to its base line.
int Vuk_Rfont_Y0();
#define RFONT_Y0 (Vuk_Rfont_Y0())
