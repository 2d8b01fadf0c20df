#include "base/Polilinea_2d.h"

#include "base/Segmentos.h"

#include <utility>

void TPoliLinea2D::Anyadir_Todos(const VectorI<vector2D>& otra)
{
    for (int i = otra.Primero(); i < otra.Primero() + otra.Num(); i++)
        if (otra.Existe(i)) Anyadir(otra[i]);
}

void TPoliLinea2D::Invierte()
{
    const int n = Num();
    for (int i = 0; i < n / 2; i++) std::swap(slots_[i], slots_[n - 1 - i]);
}

void TPoliLinea2D::Intercambia(int i, int j)
{
    i -= base_;
    j -= base_;
    if (i == j || i < 0 || j < 0 || i >= Num() || j >= Num()) return;
    std::swap(slots_[i], slots_[j]);
}

void TPoliLinea2D::Cierra()
{
    if (Num() > 0 && slots_[0]) Anyadir(*slots_[0]);
}

bool TPoliLinea2D::Corta_Segmento(const TSegmento2D& s, vector2D& x) const
{
    for (int i = 1; i < Num(); i++) {
        if (!slots_[i - 1] || !slots_[i]) continue;
        const int r = TSegmento2D::Interseccion(TSegmento2D(*slots_[i - 1], *slots_[i]), s, x, -1.0);
        if (r == 1 || r == 3) return true;
    }
    return false;
}

int TPoliLinea2D::Puntos_Corte(const TSegmento2D& s, vector2D& primero, vector2D& segundo) const
{
    int cortes = 0;
    for (int i = 1; i < Num(); i++) {
        if (!slots_[i - 1] || !slots_[i]) continue;
        vector2D x;
        if (TSegmento2D::Interseccion(TSegmento2D(*slots_[i - 1], *slots_[i]), s, x, -1.0) != 1) continue;
        if (++cortes == 1) {
            primero = x;
        } else {
            segundo = x;
            return 2;
        }
    }
    return cortes;
}
