/*
 * Builds the list of map scales that a user can choose from, each with its value in metres per
 * pixel and a text from Texto_Escala. The current scale is read from the view first because the
 * note on every ratio compares with it. Without a view it stays at -1, which leaves out both the
 * current entry and the notes.
 */
#include "drawing/Escalas_normalizadas.h"

#include "base/Idioma_zarvogps.h"
#include "drawing/Interfaz_grafico.h"

#include <cmath>

// At 0.1 mm per pixel, N = 25000 gives 2.5 metres and one decimal; 50000 gives 5 and none, and
// 5000 gives 0.50.
void Texto_Escala(int N, DString& texto, double x, bool invierte, bool actual)
{
    const double b = N * 0.0001;
    const int decimales = b > 4 ? 0 : b > 1 ? 1 : 2;
    texto.Formatea("%.*lf m/pix   ", decimales, b);
    if (actual) {
        texto += IdiomaGPS.Texto(185);
        return;
    }
    DString razon;
    razon.Formatea("1:%d", N);
    texto += razon;
    if (x > 0.00001) {
        texto += " (";
        texto += IdiomaGPS.Texto((x > b) != invierte ? 145 : 144);
        texto += ")";
    }
}

namespace {

// Denominators beyond the int range cannot be written as a ratio.
int Denominador(double metros_pixel)
{
    const double n = metros_pixel * 10000;
    return n >= 2147483647.0 ? 2147483647 : int(n);
}

void Anyade(std::vector<TEscalaNormalizada>& lista, double valor, int N, double x, bool invierte, bool actual)
{
    TEscalaNormalizada e;
    e.valor = valor;
    Texto_Escala(N, e.texto, x, invierte, actual);
    lista.push_back(std::move(e));
}

} // namespace

void Lista_Escalas_Normalizadas(TInterfaceGraficoCVAR* vista, std::vector<TEscalaNormalizada>& lista,
                                int& indice, double s, bool invierte)
{
    double d = -1;
    if (vista) {
        d = vista->Retorna_Escala();
        // The view's scale is inverted to get metres per pixel, the unit of the list.
        if (d > 0.000001) d = 1 / d;
    }
    lista.clear();
    lista.push_back({0, DString(IdiomaGPS.Texto(143))});
    // The header is selected unless a given scale takes position 1.
    indice = 0;
    if (s > 0.00000001) {
        Anyade(lista, s, Denominador(s), d, invierte, false);
        indice = 1;
    }
    if (d > 0.0000001) Anyade(lista, d, Denominador(d), d, invierte, true);
    for (int f = 1000000; f >= 1000; f /= 10)
        for (int k : {5, 2, 1}) {
            // The ratio's own metres per pixel, the unit of every other entry.
            const int N = k * f;
            Anyade(lista, N * 0.0001, N, d, invierte, false);
        }
}
