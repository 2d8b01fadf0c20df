#pragma once
// What the overview window computes and draws, apart from its widgets: whether the
// view rectangle can be shown, the picture with that rectangle in red, the re-centred
// rectangle of a drag, the wheel's zoom factor and the room after a resize.

#include "drawing/Rect4_ig.h"

class IDC;
class TImagenIG;

// False when the picture is both narrower and lower than the view rectangle: the
// view then covers more than the whole extent.
bool Rect_Vista_Valido(const TRect& imagen, const TRect& vista);
// The box in white, the picture at its own rectangle and, when
// given, the view rectangle outlined in red.
void Dibuja_Vista_Total(IDC& dc, TImagenIG& imagen, const TRect& caja, const TRect* vista);
// The rectangle moved to centre c, keeping half-sizes trunc(width × 0.5) and
// trunc(height × 0.5).
TRect Centra_Rect(const TRect& r, const TPointIG& c);
// 1.3 for a positive wheel delta, 1 / 1.3 otherwise.
double Factor_Rueda(int delta);
// The room for a client size w x h: clamped to 150 … 600 each way, then one side
// enlarged so that it keeps the aspect of the previous room.
TRect Caja_Redimensionada(int w, int h, const TRect& anterior);
