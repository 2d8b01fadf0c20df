/*
 * Turns TeleAtlas column values into map layer ids and labels. The network is reclassified on
 * disk: Clasifica_Red rewrites its dBase table in place, so a later load through Prt_Red already
 * finds the merged class in FRC. Settlements are reclassified in memory instead, once their
 * polylines are loaded.
 */
#include "maps/production/Reglas_teleatlas.h"

#include "base/Monitor_proc.h"
#include "data/Polilinea_coords.h"
#include "maps/vector/Polilineas.h"
#include "routing/builders/Red_creator_teleatlas.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

const char* const Prt_Red = "version   = 1 \r\n*.oneway  = ONEWAY {TF=-1 , FT=1 , 0=0}\r\n*.layerid = FRC  \r\n"
                            "*.name    = NAME \r\n";
const char* const Prt_Vias = "version=1  \r\n*.layerid = FRC  \r\n*.name    = NAME \r\n";
const char* const Prt_Temas = "version=1  \r\n*.layerid = FEATTYP  \r\n*.name    = NAME \r\n";
const char* const Prt_Limites = "version=1  \r\n*.layerid = FEATTYP  \r\n";
const char* const Prt_Poblaciones = "version=1  \r\n*.layerid = DISPCLASS\r\n*.name    = NAME \r\n";

bool Es_Capa_Excluida(int id)
{
    return id == 23 || id == 9920 || id == 7180;
}

// With "A30" and "Ronda" the result is "A30  Ronda"; given that result again, the prefix test
// returns it as it is, so a repeated pass adds nothing.
DString Nombre_Con_Ruta(const DString& ruta, const DString& nombre)
{
    if (ruta.Es_Vacia() || nombre.Vista().starts_with(ruta.Vista())) return nombre;
    return ruta + "  " + nombre;
}

namespace {

// A number as a numeric dBase field holds it: right-aligned.
DString Numero_Campo(int valor, int ancho)
{
    std::string t = std::to_string(valor);
    // Pads only: 3 in a width of 5 gets four spaces in front, and a number wider than the field is
    // passed on uncut.
    if (int(t.size()) < ancho) t.insert(0, size_t(ancho) - t.size(), ' ');
    return DString(t);
}

} // namespace

bool Clasifica_Red(const std::string& dbf, TMonitorProc* monitor, DString& error)
{
    const std::string marca = fs::path(dbf).replace_extension(".dbfok").string();
    std::error_code e;
    // A finished table must not pass through again, because its FRC no longer holds the source
    // value that Clase_FRC takes as input.
    if (fs::exists(marca, e)) return true;
    TTablaMultiNet t;
    if (!t.Abre(dbf) || t.dbf.Solo_Lectura()) {
        error = DString("cannot open for writing ") + dbf.c_str();
        return false;
    }
    const int frc = t.Columna("FRC"), fow = t.Columna("FOW"), rdcond = t.Columna("RDCOND"),
              feattyp = t.Columna("FEATTYP"), nombre = t.Columna("NAME"), ruta = t.Columna("ROUTENUM");
    if (fow < 0) return true;
    if (monitor) monitor->Pon_Total(t.Num());
    try {
        for (int r = 0; r < t.Num(); r++) {
            const int clase = Clase_FRC(t.Entero(r, feattyp), t.Entero(r, rdcond), t.Entero(r, fow), t.Entero(r, frc));
            if (!t.dbf.Escribe_Valor(r, frc, Numero_Campo(clase, t.dbf.campos.Elem(frc).longitud))) {
                error = DString("cannot write ") + dbf.c_str();
                return false;
            }
            // ROUTENUM is optional: without the column the number stays empty and the name is left
            // alone.
            const DString numero = ruta >= 0 ? t.Texto(r, ruta, false) : DString();
            if (!numero.Es_Vacia()) {
                const DString antes = t.Texto(r, nombre);
                const DString despues = Nombre_Con_Ruta(numero, antes);
                if (!(despues == antes) && !t.dbf.Escribe_Valor(r, nombre, despues)) {
                    error = DString("cannot write ") + dbf.c_str();
                    return false;
                }
            }
            if (monitor) monitor->Avanza();
        }
    } catch (const TErrorCreacionRed& x) {
        error = x.texto;
        return false;
    }
    // The table is closed before the mark is written, so a failure inside the loop leaves no mark
    // behind.
    t.dbf.Cierra();
    std::ofstream out(marca, std::ios::binary);
    if (!(out << "FRC-TOW ya unidos! ")) {
        error = DString("cannot write ") + marca.c_str();
        return false;
    }
    return true;
}

bool Capa_Poblacion(int& id)
{
    static constexpr struct {
        int desde, hasta, capa;
    } Clases[] = {{1, 2, 11510}, {3, 4, 11520}, {5, 8, 11540}, {9, 10, 11550}, {11, 11, 11560}, {12, 12, 11570}};
    // The ranges do not overlap, so the first match is the only one: 6 falls in 5-8 and becomes
    // 11540.
    for (const auto& c : Clases)
        if (id >= c.desde && id <= c.hasta) {
            id = c.capa;
            return true;
        }
    return false;
}

void Clasifica_Poblaciones(TCjtoPolilineasCoords& cjto)
{
    for (int i = 0; i < cjto.Num_Polilineas(); i++) {
        if (!cjto.Existe(i)) continue;
        TPolilineaCoords& p = cjto.Polilinea(i);
        int id = p.id_capa;
        // The result is ignored because an unmatched id comes back unchanged. A second pass is
        // harmless too, since 11510 and above lie outside 1-12.
        Capa_Poblacion(id);
        p.id_capa = id;
        p.capa = nullptr;
    }
}
