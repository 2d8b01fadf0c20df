// Editable vector maps in zarvo-vmap: zone files, the text formats zones read and the
// files of the built-in loaders summed up, dumped with their records, converted
// through the editable map; the polygon that the shapefile import takes at a
// position; the airspaces of an OpenAir file.

#include "Entorno_vmap.h"

#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "data/Campos.h"
#include "maps/vector/Espacios_aereos.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Parser_dbf.h"
#include "maps/vector/Shapes_dbf.h"
#include "maps/vector/Vector_map_loader.h"

#include <cstdio>

namespace vmap_runner {

namespace {

// Opens files through the editable map and prints them as text: a summary, one tab-separated line
// per polyline, or the polygon at a position; it can also save the map under another name.
// Airspace files go through their own reader instead. The info, dump and convert functions have
// external linkage, so code elsewhere can call them, while the two commands stay private here.
// Linea_Polilinea writes the line for both dumps and shape-polygon. Names and field values pass
// through Sin_Tabuladores, which turns tabs and line ends into spaces so that a record keeps its
// columns and its single line.
std::string Sin_Tabuladores(const DString& d)
{
    std::string s(d.Vista());
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

// The zone file's version, read from its first four bytes; "-" for other files.
std::string Version(const std::string& fichero)
{
    const std::string e = Extension(fichero);
    // A zna or mpv file that cannot be opened also gives "-" below, so the summary is printed
    // either way.
    if (e != "zna" && e != "mpv") return "-";
    TFicheroULX f;
    if (!f.Abre(fichero.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO | FITX_ULX_LEE_VERSION)) return "-";
    return std::to_string(f.Version());
}

// The index must belong to an existing polyline: Dump_Editable checks Existe first, and
// Cmd_Shape_Polygon passes only an index that is not negative.
void Linea_Polilinea(const TMapaVectorial& mapa, int i, bool con_campos)
{
    const TPolilineaCoords& p = mapa.polilineas.Polilinea(i);
    std::printf("%d\t%d\t%d\t%s\t%s", i, p.id_capa, int(p.tipo), Sin_Tabuladores(p.nombre).c_str(), Wkt(p).c_str());
    const TShapesDBFParser* dbf = mapa.polilineas.dbf.get();
    // Null when the polyline has no record or one of another kind; the line then ends after the
    // WKT.
    const auto* shape = dynamic_cast<const TDatosShapeDBF*>(p.datos_dbf.get());
    if (con_campos && dbf && dbf->Tabla() && shape && shape->lector) {
        TParserDBF& tabla = *dbf->Tabla();
        for (int c = 0; c < tabla.campos.Num(); c++) {
            DString v;
            tabla.Lee_Valor(shape->registro, c, v);
            // A null field keeps its column and prints as "NAME=", so the records of one table
            // have the same number of columns.
            if (Es_Nulo(tabla.campos[c], v)) v.Vacia();
            std::printf("\t%s=%s", tabla.campos[c].nombre.c_str(), Sin_Tabuladores(v).c_str());
        }
    }
    std::printf("\n");
}

} // namespace

int Info_Editable(const std::string& fichero)
{
    std::string error;
    TMapaVectorial mapa(nullptr);
    if (!Abre_Editable(fichero, mapa, error)) return runner::Fail(error);
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    // Without a valid extent the four limits stay 0 and are printed as such.
    if (mapa.extension.Es_Valido()) mapa.extension.Limites_Grados(lon1, lat1, lon2, lat2);
    DString datum;
    Lista_Datums().Nombre(mapa.datum, datum);
    int etiquetas = 0;
    // Slots that fail Existe are left out of the labels, but the polylines figure is
    // Num_Polilineas and still includes them. It can therefore be higher than the number of lines
    // in a dump.
    for (int i = 0; i < mapa.polilineas.Num_Polilineas(); i++)
        if (mapa.polilineas.Existe(i) && mapa.polilineas.Polilinea(i).tipo == Polilinea_Punto &&
            !mapa.polilineas.Polilinea(i).nombre.Es_Vacia())
            etiquetas++;
    std::printf("kind %s\nversion %s\ndatum %s\nextent %.7f %.7f %.7f %.7f\nlayers %d\npolylines %d\nlabels %d\n",
                Extension(fichero).c_str(), Version(fichero).c_str(), datum.c_str(), lon1, lat1, lon2, lat2,
                mapa.polilineas.capas.Num(), mapa.polilineas.Num_Polilineas(), etiquetas);
    std::string campos;
    // Joins the names as "A,B,C", with no comma before the first. Without a table the "fields"
    // line is still printed, only empty.
    if (const TShapesDBFParser* dbf = mapa.polilineas.dbf.get(); dbf && dbf->Tabla())
        for (int c = 0; c < dbf->Tabla()->campos.Num(); c++)
            campos += (c ? "," : "") + dbf->Tabla()->campos[c].nombre.Std();
    std::printf("fields %s\n", campos.c_str());
    return 0;
}

int Dump_Editable(const std::string& fichero, bool con_campos)
{
    std::string error;
    TMapaVectorial mapa(nullptr);
    if (!Abre_Editable(fichero, mapa, error)) return runner::Fail(error);
    // The number printed is the slot's own index, so a missing slot leaves a gap: without slot 1
    // the lines run 0, 2, 3.
    for (int i = 0; i < mapa.polilineas.Num_Polilineas(); i++)
        if (mapa.polilineas.Existe(i)) Linea_Polilinea(mapa, i, con_campos);
    return 0;
}

int Convert_Editable(const std::string& entrada, const std::string& salida, const std::string& datum)
{
    std::string error;
    if (!datum.empty()) {
        // Resolved before the map is opened, so an unknown name stops the run before anything is
        // written. DatumExport is a global and keeps its value after the return; an empty datum
        // leaves it as it was.
        DatumExport = Lista_Datums().Busca_Datum(datum.c_str());
        if (DatumExport < 0) return runner::Fail("unknown datum " + datum);
    }
    TMapaVectorial mapa(nullptr);
    if (!Abre_Editable(entrada, mapa, error)) return runner::Fail(error);
    DString e;
    if (!mapa.Guarda_Como(TStringNomFitx(salida.c_str()), e, nullptr)) return runner::Fail(e.Std());
    return 0;
}

namespace {

int Cmd_Shape_Polygon(const runner::Args& args)
{
    double lon = 0, lat = 0;
    if (args.size() != 2 || !runner::Lee_Par(args[1], ',', lon, lat))
        return runner::Fail("usage: shape-polygon FILE.shp LON,LAT");
    std::string error;
    if (!Instala(error)) return runner::Fail(error);
    TMapaVectorial mapa(nullptr);
    if (!Abre_Editable(args[0], mapa, error)) return runner::Fail(error);
    // The cast to float keeps about seven digits: between 64 and 128 degrees neighbouring values
    // lie some 0.0000076 degrees apart. A negative index means that no polygon was found.
    const int i = mapa.Poligono_En(TPuntoCoord{float(lon), float(lat)});
    if (i < 0)
        std::printf("none\n");
    else
        Linea_Polilinea(mapa, i, true);
    return 0;
}

// A floor or ceiling in metres; "-" when the file gives none.
std::string Altitud(const TPolilineaCoords& p, bool suelo)
{
    // A polyline without atributos is treated like one whose limit is missing. Values down to just
    // above -9998 are printed, so a floor at ground level gives "0.00" and not "-".
    const float v = p.atributos ? (suelo ? p.atributos->nivel : p.atributos->altura) : -9999.0f;
    if (v <= -9998) return "-";
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", double(v));
    return b;
}

// The outline as a closed ring.
std::string Anillo(const TPolilineaCoords& p)
{
    std::string s = "POLYGON ((";
    char b[64];
    // Runs one step past the last point, and the remainder brings it back to the first: three
    // points are visited as 0, 1, 2, 0. There must be at least one point, or the remainder would
    // divide by zero; Cmd_Airspace tests for that before calling.
    for (int i = 0; i <= p.puntos.Num(); i++) {
        const TPuntoCoord& c = p.puntos.Elem(i % p.puntos.Num());
        std::snprintf(b, sizeof b, "%s%.9g %.9g", i ? ", " : "", double(c.longitud), double(c.latitud));
        s += b;
    }
    return s + "))";
}

int Cmd_Airspace(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: airspace FILE.txt");
    std::string error;
    if (!Instala(error)) return runner::Fail(error);
    std::vector<TEspacioAereo> espacios;
    DString e;
    // The file is read whole before the first line is printed, so a reading error leaves no
    // partial list.
    if (!Lee_Fichero_OpenAir(DString(args[0].c_str()), espacios, e)) return runner::Fail(e.Std());
    for (const TEspacioAereo& a : espacios) {
        const TPolilineaCoords& p = *a.polilinea;
        // The strings behind these c_str() calls are temporaries that live until the printf ends;
        // the pointers must not be kept beyond this statement.
        std::printf("%s\t%s\t%s\t%s\t%s\n", Sin_Tabuladores(a.nombre).c_str(), Sin_Tabuladores(a.clase).c_str(),
                    Altitud(p, true).c_str(), Altitud(p, false).c_str(),
                    p.puntos.Num() ? Anillo(p).c_str() : "POLYGON EMPTY");
    }
    return 0;
}

const runner::Runner_Command airspace("airspace",
                                      "airspace FILE.txt: NAME CLASS FLOOR_M CEILING_M WKT per airspace of an "
                                      "OpenAir file, in file order (\"-\" for a limit not given)",
                                      Cmd_Airspace);

const runner::Runner_Command shape_polygon("shape-polygon",
                                           "shape-polygon FILE.shp LON,LAT: the polygon the shapefile import takes "
                                           "there, as a dump line with its record, or none",
                                           Cmd_Shape_Polygon);

} // namespace

} // namespace vmap_runner
