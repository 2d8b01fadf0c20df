// The context menu of a track: the commands of the track, the attached files of the
// point under the pointer, and the submenus of colouring, the GPS, segments,
// selections and tools.

#include "tracks/Vol_gps.h"

#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "data/Contenedor.h"
#include "tracks/Analisis_vuelo.h"

namespace {

// Id that the menus below use as a separator between groups.
constexpr int Separador = 10;
// General section: attached files, the GPS submenu.
constexpr int Texto_Adjuntos = 137;
constexpr int Texto_Gps = 96;
constexpr int Texto_Colorear = 65;       // options section
constexpr int Texto_Enviar_Concurso = 45; // contest section
constexpr int Texto_Segmentos = 216;     // flights section
// Menu section: the selection and tools submenus.
constexpr int Texto_Seleccion = 50;
constexpr int Texto_Herramientas = 150;

void Anyade(TVectorComandas& c, std::initializer_list<int> ids)
{
    for (int id : ids) c.Anyadir_Comanda(id);
}

// Item 150 for one attached file, a submenu of them for several.
void Anyade_Adjuntos(TVectorComandas& comandas, const TContenedor& adjuntos)
{
    if (adjuntos.Num() == 1) {
        DString titulo(IdiomaGPS.Texto(Texto_Adjuntos));
        titulo << " " << adjuntos.Elem(adjuntos.Primero()).fichero.Nombre();
        comandas.Anyadir_Comanda(150, true, titulo.c_str());
        return;
    }
    auto* sub = new TVectorComandas();
    for (int i = adjuntos.Primero(); i < adjuntos.Num(); i++) {
        if (!adjuntos.Existe(i)) continue;
        const TStringNomFitx& f = adjuntos.Elem(i).fichero;
        // The entries share id 150, so the full path in the last argument is what tells them
        // apart.
        sub->Anyadir_Comanda(150, false, f.Nombre().c_str(), f.c_str());
    }
    comandas.Anyadir_Submenu(IdiomaGPS.Texto(Texto_Adjuntos), sub);
}

} // namespace

// Index -1 stands for no point under the pointer, so no attached files are offered.
bool TVolGPS::Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado)
{
    return Menu_Contextual(comandas, reservado, -1);
}

// Bits 0 and 1 of flags choose the variant, and the presence of Analisis_Vuelo changes some
// entries within it; both bits may be set at once. The order of the calls is the order of the
// menu. Submenus are made with new and handed to Anyadir_Submenu; nothing here deletes them. The
// result is true in each case.
bool TVolGPS::Menu_Contextual(TVectorComandas& comandas, int flags, int punto)
{
    const bool primero = flags & 1, segundo = flags & 2;
    comandas.Anyadir_Comanda(751, true);
    comandas.Anyadir_Comanda(750);
    // Offered here with bit 1 set and in the tools submenu without it, so it appears once either
    // way.
    if (segundo) comandas.Anyadir_Comanda(786);
    Anyade(comandas, {752, 753, 763, 766});

    if (Puntos.Existe(punto)) {
        const TContenedor* adjuntos = Puntos.Elem(punto).Adjuntos;
        // The point's own attachments come first. Without them those of its segment are used,
        // which hang from the segment's first point. A container that exists but is empty does not
        // fall back to the segment.
        if (!adjuntos) {
            const int inicio = Busca_Inicio_Tramo(punto);
            const TDatosTramoTrack* t = Puntos.Existe(inicio) ? Puntos.Elem(inicio).Datos_Tramo : nullptr;
            adjuntos = t ? t->Adjuntos : nullptr;
        }
        if (adjuntos && adjuntos->Num() > 0) Anyade_Adjuntos(comandas, *adjuntos);
    }

    Anyade(comandas, {Separador, 755});
    if (segundo)
        comandas.Anyadir_Comanda(123);
    else
        Anyade(comandas, {711, 761});

    // Bit 0 gives the colouring submenu and in exchange leaves out the GPS and selection submenus
    // and the commands 780 to 782.
    if (primero) {
        auto* colores = new TVectorComandas();
        Anyade(*colores, {726, 727, 728});
        comandas.Anyadir_Submenu(IdiomaOpciones.Texto(Texto_Colorear), colores);
    }

    comandas.Anyadir_Comanda(Separador);
    if (!primero) {
        comandas.Anyadir_Comanda(784);
        if (Analisis_Vuelo)
            comandas.Anyadir_Comanda(787);
        else
            comandas.Anyadir_Comanda(2217);
    }

    Anyade(comandas, {Separador, 762});
    if (!segundo) {
        comandas.Anyadir_Comanda(760);
        comandas.Anyadir_Comanda(2216);
    }

    comandas.Anyadir_Comanda(Separador);
    if (!primero) {
        auto* gps = new TVectorComandas();
        Anyade(*gps, {756, 764});
        // Id 766 is already in the main list; here it appears again under a title from the contest
        // texts.
        if (Analisis_Vuelo) gps->Anyadir_Comanda(766, false, IdiomaConcurso.Texto(Texto_Enviar_Concurso));
        Anyade(*gps, {765, 580});
        gps->Anyadir_Comanda(770);
        gps->Anyadir_Comanda(Separador);
        gps->Anyadir_Comanda(584);
        comandas.Anyadir_Submenu(IdiomaGPS.Texto(Texto_Gps), gps);
    }

    if (!Analisis_Vuelo) {
        auto* segmentos = new TVectorComandas();
        // The first group needs both bits clear; the other five commands are there for any flags,
        // so the submenu is never empty.
        if (!primero && !segundo) Anyade(*segmentos, {767, 768, 769, 789, 788, Separador});
        Anyade(*segmentos, {793, 797});
        segmentos->Anyadir_Comanda(790);
        segmentos->Anyadir_Comanda(791);
        segmentos->Anyadir_Comanda(792);
        comandas.Anyadir_Submenu(IdiomaVuelos.Texto(Texto_Segmentos), segmentos);
    }

    if (!primero && !segundo) {
        auto* seleccion = new TVectorComandas();
        Anyade(*seleccion, {773, Separador, 774, 775, 776, 777, 778, 779});
        comandas.Anyadir_Submenu(IdiomaMenu.Texto(Texto_Seleccion), seleccion);
    }

    if (!primero) Anyade(comandas, {Separador, 780, 781, 782});

    comandas.Anyadir_Comanda(Separador);
    auto* herramientas = new TVectorComandas();
    if (!segundo) herramientas->Anyadir_Comanda(786);
    Anyade(*herramientas, {2201, 2202});
    // With an analysis 2203, 771 and 2210 are added; without one 2215 is.
    if (Analisis_Vuelo) Anyade(*herramientas, {2203, 771});
    Anyade(*herramientas, {2204, 2205, 2206, 2207, 2208, 2209});
    if (Analisis_Vuelo) herramientas->Anyadir_Comanda(2210);
    herramientas->Anyadir_Comanda(754);
    if (!Analisis_Vuelo) herramientas->Anyadir_Comanda(2215);
    herramientas->Anyadir_Comanda(2211);
    herramientas->Anyadir_Comanda(794);
    herramientas->Anyadir_Comanda(2213);
    comandas.Anyadir_Submenu(IdiomaMenu.Texto(Texto_Herramientas), herramientas);
    return true;
}
