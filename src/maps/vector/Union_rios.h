#pragma once
// River joining of a polyline set: DGN sheets deliver rivers as short pieces; each
// river line grows at both ends by absorbing the one piece that touches that end,
// rings close, and the absorbed pieces leave the set.

#include <vector>

class TCjtoPolilineasCoords;
class TPuntoCoord;

// Layer groups searched at a river end, in search order.
enum class TGrupoRios { Rios = 0, Capa_280 = 1, Aguas = 2, Capa_211 = 3 };

// The indices of the other polylines of the group (two points or more) whose first
// or last point lies closer than `tolerancia` metres to `extremo`.
bool Busca_Vecinas_Tipo(const TCjtoPolilineasCoords& cjto, int indice, const TPuntoCoord& extremo, TGrupoRios grupo,
                        double tolerancia, std::vector<int>& candidatas);
// The piece joined at `extremo` and, when a layer-280 piece touches there too, that
// piece (dropped without its points); -1 each when none or the end is a junction.
void Busca_Vecinas_Extremo(const TCjtoPolilineasCoords& cjto, int indice, const TPuntoCoord& extremo, int& union_,
                           int& extra);
void Une_Rios(TCjtoPolilineasCoords& cjto);
