/*
 * Builds the list of editable panel parameters from a constant table. The rows are ordered so that
 * a smaller model uses a prefix of the table, and Llena copies that prefix into fresh objects. One
 * shared list holds the result for the whole run, and a replaceable function pointer connects it
 * to the dialog that edits it.
 */
#include "devices/protocols/Panel_graviter.h"

#include <algorithm>
#include <atomic>

namespace {

// An address does not identify a row: 98 stands in rows 10, 42 and 47 with different texts or
// neighbours.
struct TFilaPanel {
    const char* nombre;
    int direccion, minimo, maximo, defecto;
    const char* unidad;
};

// Rows 1-20: every model; 21-44: RUNNER and other Digifly; 45-56: other Digifly.
constexpr TFilaPanel Filas[] = {
    {"Soglia Vario Up", 2, 0, 250, 1, "decimi m/s"},
    {"Soglia Vario Down", 3, 0, 250, 35, "decimi m/s"},
    {"Tonalità vario", 4, 0, 2, 0, ""},
    {"Sensibilità vario", 5, 1, 10, 1, ""},
    {"Medie vario", 6, 0, 60, 0, ""},
    {"Allarme stallo", 7, 0, 150, 100, "Kmh"},
    {"Comp. En. Tot.", 8, 0, 100, 0, "%"},
    {"Calib. Anem.", 9, 50, 200, 1000, "%"},
    {"Calib. Barometro", 10, -2000, 2000, 0, "decimi mb"},
    {"Autorecorder", 98, 0, 2, 2, "0=off 1=sempre on 2=autostart"},
    {"Autorec delta mt", 119, 1, 30, 2, "mt"},
    {"Autorec delta time", 120, 1, 30, 4, "sec."},
    {"Offset altim 1", 11, -30000, 30000, 0, "mt o ft"},
    {"Offset altim 2", 12, -30000, 30000, 0, "mt o ft"},
    {"Offset altim 3", 13, -30000, 30000, 0, "mt o ft"},
    {"Volume Sonoro", 22, 0, 2, 2, ""},
    {"Ultimo volo picchi", 23, 0, 99, 0, ""},
    {"Unit altim", 14, 0, 1, 0, "0=mt 1=ft"},
    {"Unit anem", 15, 0, 1, 0, "0=kmh 1=mph"},
    {"Unit temp", 16, 0, 1, 0, "0=°C 1=°F"},
    {"Wpoint compass", 25, 0, 359, 0, "° compass"},
    {"Anello MCCready", 63, -40, 40, 0, "decimi m/s"},
    {"Medie per MCR equiv.", 69, 0, 10, 0, "sec."},
    {"STF sound on", 75, 0, 1, 0, ""},
    {"STF soglia 1", 64, 0, 100, 3, "Kmh"},
    {"STF soglia 2", 74, 0, 100, 10, "Kmh"},
    {"Vento manuale", 79, -180, 180, 0, "Kmh"},
    {"Medie per effic. Istant.", 67, 1, 30, 3, ""},
    {"Medie per effic. Media", 76, 1, 100, 10, ""},
    {"Polare attiva", 52, 1, 3, 1, ""},
    {"Pol 1 - A", 53, 0, 0, 0, ""},
    {"Pol 1 - B", 54, 0, 0, 0, ""},
    {"Pol 1 - C", 55, 0, 0, 0, ""},
    {"Pol 2 - A", 56, 0, 0, 0, ""},
    {"Pol 2 - B", 57, 0, 0, 0, ""},
    {"Pol 2 - C", 58, 0, 0, 0, ""},
    {"Pol 3 - A", 59, 0, 0, 0, ""},
    {"Pol 3 - B", 60, 0, 0, 0, ""},
    {"Pol 3 - C", 61, 0, 0, 0, ""},
    {"Modo freccia", 24, 0, 2, 1, "0=comp off 1=comp 2=adf comp"},
    {"Sampling rate", 77, 1, 60, 10, "sec."},
    {"Autorecorder", 98, 0, 2, 2, "0=off 1=sempre on 2=autostart"},
    {"Autorec delta mt", 119, 1, 30, 2, "mt"},
    {"Autorec delta time", 120, 1, 30, 4, "sec."},
    {"Exit waypoint", 48, 500, 3000, 1000, "mt"},
    {"Modo freccia", 24, 0, 3, 1, "0=comp off 1=comp 2=adf comp 3=adf gps"},
    {"Autorecorder", 98, 0, 2, 2, "0=off 1=autostart"},
    {"Time zone", 103, -12, 12, 2, "ore"},
    {"Altezza sicurezza wp", 66, 0, 20, 2, "decine mt"},
    {"Quota wp", 65, 0, 0, 0, "decine mt"},
    {"Modo Start pilon", 109, 0, 3, 0, ""},
    {"Raggio start pilon", 110, 100, 30000, 5000, "mt"},
    {"Distanza near al wp", 100, 100, 500, 200, "mt"},
    {"Raggio cil. Fai", 99, 100, 1000, 400, "mt"},
    {"Nfix per wp ok", 101, 1, 10, 2, "fix gps"},
    {"Errore gps", 102, 0, 100, 0, "mt"},
};

// Prefix lengths of the table, so a row inserted above either limit must raise it, or the last row
// of that model is lost.
constexpr int Filas_Flyer = 20, Filas_Runner = 44;

// Null until a dialog is installed, so users of Editor_Panel_Graviter must test the result.
std::atomic<TEditorPanelGraviter> editor{nullptr};

} // namespace

int32_t TParamDigifly::Valor_Escribible() const
{
    // Rows such as "Pol 1 - A" have 0 for both limits, which means no range; clamping them would
    // turn any value into 0. With limits 0 and 60, a value of 75 becomes 60.
    return Maximo > Minimo ? std::clamp(Valor, Minimo, Maximo) : Valor;
}

void TDatosPanelGraviter::Llena(int tipo_modelo)
{
    // Emptied first, so that filling again for another model replaces the rows instead of adding
    // to them.
    Vacia();
    const int n = tipo_modelo == 2 ? Filas_Flyer : tipo_modelo == 1 ? Filas_Runner : int(std::size(Filas));
    for (int i = 0; i < n; i++) {
        const TFilaPanel& f = Filas[i];
        auto* p = new TParamDigifly;
        p->Nombre = f.nombre;
        p->Unidad = f.unidad;
        p->Direccion = f.direccion;
        p->Minimo = f.minimo;
        p->Maximo = f.maximo;
        // The default is only stored beside the row; Valor keeps its initial 0 until someone sets
        // it.
        p->Defecto = f.defecto;
        Inserta(p);
    }
}

TDatosPanelGraviter& Datos_Panel_Graviter()
{
    static TDatosPanelGraviter datos;
    return datos;
}

void Instala_Editor_Panel_Graviter(TEditorPanelGraviter e) { editor = e; }
TEditorPanelGraviter Editor_Panel_Graviter() { return editor; }

// Undoes the unsigned reading of a 16-bit word: 65535 becomes -1 and 65036 becomes -500. The
// comparison is strict, so 32768 stays positive.
int32_t Palabra_Panel(int palabra) { return palabra > 32768 ? palabra - 65536 : palabra; }
