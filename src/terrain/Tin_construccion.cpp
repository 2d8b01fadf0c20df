/*
 * Turns a landscape's lines into cells in the projection's plane and the cells into triangles,
 * which replace the landscape's own near the end. Prepara_Contornos fills the caller's line and
 * cell sets through crossings that live no longer than its call; Regenera_Tin then triangulates
 * cell by cell, sets the normals over the whole set and converts the result with Convierte.
 * Failures leave as exceptions, so new triangles wait in local lists until all are converted. A
 * stop request is noticed in Comprueba, which Paso also calls.
 */
#include "terrain/Tin_construccion.h"

#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "coords/Proyeccion.h"
#include "terrain/Dem.h"
#include "terrain/Tin.h"

#include <memory>

namespace {

constexpr double Espaciado_Puntos = 20.0;
constexpr double Tolerancia_Cruces = 1.1;
constexpr double Distancia_Cruces = 7.0;
constexpr double Tolerancia_Nodos = 2.1;
constexpr double Distancia_Simplifica = 5.0;
constexpr int Texto_Contornos_Malos = 57;

// The stopper's poll, also answering a cancelled monitor with the stopper's text.
void Comprueba(TMonitorProc* monitor)
{
    if (monitor && monitor->Cancelado()) Stopper_Relieve().Para();
    Stopper_Relieve().Comprueba();
}

void Paso(TMonitorProc* monitor, const char* texto)
{
    Comprueba(monitor);
    if (monitor) monitor->Texto = texto;
}

// Steps 3 to 5: the lines, their crossings and heights, and the checked cells.
void Prepara_Contornos(Ttin& tin, TProyeccion& proyeccion, TCjtoPolilineas3D& lineas, TCjtoContornos& contornos,
                       TMonitorProc* monitor, TCuentas_Tin& cuentas)
{
    // A negative number means no line is selected. The choice is passed to the cell calculation
    // below and decides whether isolated cells are marked.
    const int seleccionada = tin.lineas.linea_sel;
    Paso(monitor, "Lines");
    for (int i = 0; i < tin.lineas.Num(); i++) {
        auto linea = std::make_unique<TPolilinea3Drel>();
        tin.lineas.Elem(i).Convierte_a_3D(*linea, &proyeccion, Espaciado_Puntos);
        linea->seleccionada = i == seleccionada;
        lineas.Inserta(linea.release());
        Comprueba(monitor);
    }
    lineas.Divide_Cerradas(nullptr);
    lineas.Comprueba_Autocruces();
    Paso(monitor, "Crossings");
    TCjtoIntersecciones cruces(lineas);
    Calcula_Todas(lineas, cruces, false, Tolerancia_Cruces);
    cruces.Comprueba_Distancias(Distancia_Cruces);
    lineas.Inserta_Nodos(nullptr, Tolerancia_Nodos);
    lineas.Simplifica(Distancia_Simplifica);
    // Repeated because nodes have been inserted and the lines simplified since the first check, so
    // its answer no longer covers them.
    lineas.Comprueba_Autocruces();
    cruces.Alturas_Cruces_Rios();
    cruces.Alturas_Cruces_Mixtos();
    cruces.Alturas_Cruces_Tipo(TPolilinea3Drel::Linea_Cresta);
    cruces.Comprueba_Alturas();
    cruces.Interpola_Lineas();
    cuentas.cruces = cruces.Num();
    Paso(monitor, "Cells");
    contornos.Vacia();
    contornos.Calcula_Contornos(cruces, seleccionada >= 0);
    if (seleccionada < 0) contornos.Marca_Aislados();
    contornos.Comprueba_Cruces();
    cuentas.contornos = contornos.contornos.Num();
    if (contornos.errores.Num() > 0) {
        // Thrown as plain text, not as a TErrorTriang, so the handler in Regenera_Tin lets it pass
        // and sets no error position.
        DString texto(IdiomaRelieves.Texto(Texto_Contornos_Malos));
        texto += contornos.texto_error;
        throw texto;
    }
}

// Step 7: a triangle of the plane as a landscape triangle, its vertices as UTM
// points in their natural zones carrying their heights.
bool Convierte(const TTriangulo3D& t, const TProyeccion& proyeccion, TTriangulo& destino)
{
    for (int l = 0; l < 3; l++) {
        TPuntoCoord c;
        if (!proyeccion.Proy_a_Coord(t.t[l], c, -1) || !c.Get_UTM(destino.vertices[l], -1)) return false;
        destino.vertices[l].altitud = float(t.t[l].z);
        destino.normales[l] = t.normales[l];
    }
    if (t.tiene_color) destino.color = t.color;
    return true;
}

} // namespace

void Regenera_Tin(Ttin& tin, TProyeccion& proyeccion, TCjtoContornos& contornos, TMonitorProc* monitor,
                  TCuentas_Tin* cuentas, TCjtoTriangulos3D* plano)
{
    // A silent return: the cells, the counts and `plano` keep what they held before.
    if (!tin.Admite_Regeneracion() || proyeccion.No_Definida()) return;
    tin.error_mostrado = false;
    contornos.errores.Vacia();
    TCuentas_Tin hechas;
    TCjtoPolilineas3D lineas;
    try {
        Prepara_Contornos(tin, proyeccion, lineas, contornos, monitor, hechas);
    } catch (const TErrorTriang& e) {
        tin.error_mostrado = true;
        // The fault is known in the plane, so its x and y go back through the projection, at
        // height 0, to give a position the landscape can keep.
        proyeccion.Proy_a_Coord(vector3D(e.posicion.x, e.posicion.y, 0), tin.posicion_error, -1);
        throw e.mensaje;
    }
    if (monitor) monitor->Pon_Total(contornos.contornos.Num());
    Paso(monitor, "Triangles");
    TCjtoTriangulos3D triangulos;
    for (int j = 0; j < contornos.contornos.Num(); j++) {
        // Noted before the cell is triangulated, so a cell that yields nothing shares its start
        // with the next: cells of 4, 0 and 3 triangles give 0, 4, 4.
        hechas.primer_triangulo.push_back(triangulos.Num());
        try {
            triangulos.Triangula(contornos.contornos.Elem(j));
        } catch (...) {
            // An abort is no failed cell.
            Comprueba(monitor);
            contornos.errores.Anyadir(j);
            throw DString("Error de Triangulacion...");
        }
        if (monitor) monitor->Avanza();
    }
    triangulos.Normales_Vertices();
    VectorP<TTriangulo> nuevos(1000, 1000, true);
    for (int i = 0; i < triangulos.Num(); i++) {
        auto t = std::make_unique<TTriangulo>();
        if (!Convierte(triangulos.Elem(i), proyeccion, *t)) throw DString("Error de Triangulacion...");
        nuevos.Inserta(t.release());
    }
    // The swap comes after the last conversion, so a throw above leaves the old triangles in
    // place; from here they are in `nuevos` and go with it.
    tin.triangulos.Intercambia_Con(nuevos);
    tin.vertices.Vacia();
    tin.triangulado = true;
    tin.Marca_Modificado();
    tin.lineas_cambiadas = false;
    hechas.triangulos = tin.triangulos.Num();
    if (cuentas) *cuentas = hechas;
    if (plano) plano->Intercambia_Con(triangulos);
}
