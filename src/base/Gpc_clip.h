#pragma once
// Boolean operations between polygons of any number of contours by a scan-beam
// sweep: contours may cross themselves and each other and are read by the
// even-odd rule; result contours do not cross, outer ones clockwise, holes
// counter-clockwise (y up).

#include "base/Gpc_resultado.h"

// Operation codes of the clipper.
enum TOperacion_Gpc { GPC_DIFERENCIA = 0, GPC_INTERSECCION = 1, GPC_XOR = 2, GPC_UNION = 3 };

// Computes subject op clip into result. The result may be one of the operands
// (that operand is then replaced); otherwise it is expected to be empty. Answers
// false, leaving an empty result, when a vertex coordinate is not finite or the
// operation code is unknown.
bool Recorta_Poligono(int op, const TPoligono_Gpc& sujeto, const TPoligono_Gpc& recorte,
                      TPoligono_Gpc& resultado);
