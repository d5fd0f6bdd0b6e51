/*
 * Selects and queries the canvas font, and measures "0" at the origin for the base line.
 */
#include "platform/rfont.h"

#include "platform/canvas.h"
#include "platform/canvas_internal.h"

void Set_RFont(int font) { pxSFnt(font); }

int pxQFID() {
  const canvas_internal::Screen_Lock lock;
  return canvas_internal::State().font;
}

int Vuk_Rfont_Y0() {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX("0", 1, &x1, &y1, &x2, &y2);
  return -y1;
}
