// Vector map zones and the editable vector map: the zone file written and read back,
// damaged zone files refused, the label layer, conditions on records and saving by
// extension.

#include "Tabla_dbf_prueba.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "common/Proyecciones_prueba.h"
#include "data/Campos.h"
#include "maps/raster/Lista_plugins.h"
#include "maps/raster/Mapa.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Shapes_dbf.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

TPolilineaCoords& Anyade(TCjtoPolilineasCoords& cjto, int8_t tipo, const std::vector<std::pair<double, double>>& pts,
                         const char* nombre = "", int id_capa = 0)
{
    auto* p = new TPolilineaCoords();
    p->tipo = tipo;
    p->id_capa = id_capa;
    p->nombre = nombre;
    for (const auto& [lon, lat] : pts) p->puntos.Nuevo() = TPuntoCoord(float(lon), float(lat));
    p->Calcula_Extremos();
    cjto.Anyade_Polilinea(p);
    return *p;
}

// A zone of a line, a triangle and a named point over 2..2.2 E, 41..41.1 N with
// two layers, a category, a scale, a carried block and the 3-D flag.
void Llena(TZonaMapa& z)
{
    Grados();
    z.polilineas.proyeccion.Set_Tipo(1);
    z.polilineas.capas.Anyade_Capa_Id(5).nombre = "roads";
    z.polilineas.capas.Anyade_Capa_Id(6).nombre = "areas";
    z.polilineas.categorias.Anyade_Capa_Id(2).nombre = "minor";
    Anyade(z.polilineas, Polilinea_Linea, {{2.0, 41.0}, {2.1, 41.05}}, "road", 5);
    Anyade(z.polilineas, Polilinea_Poligono, {{2.0, 41.0}, {2.2, 41.0}, {2.1, 41.1}, {2.0, 41.0}}, "area", 6);
    Anyade(z.polilineas, Polilinea_Punto, {{2.15, 41.02}}, "top");
    z.escala_inversa = 1 / 25000.0;
    z.bloque_llevado = {1, 2, 3, 250};
    z.pinta_3d = true;
    z.contorno.puntos.Nuevo() = TPuntoCoord(2.0f, 41.0f);
    z.Recalcula_Extremos(nullptr);
}

std::string Guarda(TZonaMapa& z, const char* nombre)
{
    const std::string ruta = Carpeta_Prueba() + "/" + nombre;
    DString error;
    EXPECT_TRUE(z.Guarda_Como(TStringNomFitx(ruta.c_str()), error, nullptr)) << error.c_str();
    return ruta;
}

// The file's bytes with four of them at `pos` replaced by the int32.
std::string Con_Entero(const std::string& bytes, size_t pos, int32_t v)
{
    std::string b = bytes;
    std::memcpy(&b[pos], &v, 4);
    return b;
}

DString Lee_Error(const std::string& ruta, TMapaVectorial& mapa)
{
    DString error;
    EXPECT_FALSE(mapa.Abre_Cabecera(ruta.c_str(), error, nullptr, nullptr, false));
    return error;
}

} // namespace

TEST(ZonaMapa, WrittenAndReadBackKeepsWhatItHolds)
{
    TMapaVectorial a(nullptr);
    Llena(a);
    const std::string ruta = Guarda(a, "vuelta.zna");
    EXPECT_FALSE(a.Tiene_Flag(Flag_Nuevo));
    TMapaVectorial b(nullptr);
    DString error;
    ASSERT_TRUE(b.Abre_Cabecera(ruta.c_str(), error, nullptr, nullptr, false)) << error.c_str();
    ASSERT_EQ(b.polilineas.Num_Polilineas(), 3);
    const char* nombres[] = {"road", "area", "top"};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(b.polilineas.Polilinea(i).nombre.Std(), nombres[i]);
        EXPECT_EQ(b.polilineas.Polilinea(i).tipo, a.polilineas.Polilinea(i).tipo);
        EXPECT_EQ(b.polilineas.Polilinea(i).puntos.Num(), a.polilineas.Polilinea(i).puntos.Num());
    }
    EXPECT_NEAR(b.Escala(), 25000, 1e-6);
    EXPECT_EQ(b.polilineas.capas.Busca_Capa(5)->nombre.Std(), "roads");
    EXPECT_EQ(b.polilineas.categorias.Busca_Capa(2)->nombre.Std(), "minor");
    EXPECT_EQ(b.bloque_llevado, a.bloque_llevado);
    EXPECT_TRUE(b.pinta_3d);
    // The outline is written but not read back.
    EXPECT_EQ(b.contorno.puntos.Num(), 0);
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    b.extension.Limites_Grados(lon1, lat1, lon2, lat2);
    EXPECT_NEAR(lon1, 2.0, 1e-5);
    EXPECT_NEAR(lat2, 41.1, 1e-5);

    // The header read alone leaves the polylines for the full read; a plain zone
    // reads the same file without its networks.
    TMapaVectorial c(nullptr);
    ASSERT_TRUE(c.Abre_Cabecera(ruta.c_str(), error, nullptr, nullptr, true)) << error.c_str();
    EXPECT_EQ(c.polilineas.Num_Polilineas(), 0);
    EXPECT_TRUE(c.extension.Es_Valido());
    TZonaMapa z(nullptr);
    ASSERT_TRUE(z.Abre(TStringNomFitx(ruta.c_str()), error, nullptr)) << error.c_str();
    EXPECT_EQ(z.polilineas.Num_Polilineas(), 3);

    // Saving again keeps the earlier file as a backup.
    Guarda(b, "vuelta.zna");
    EXPECT_TRUE(TStringNomFitx((ruta + ".BAK").c_str()).Existe() ||
                TStringNomFitx((Carpeta_Prueba() + "/vuelta.BAK").c_str()).Existe());
}

TEST(ZonaMapa, DamagedFilesAreRefused)
{
    TMapaVectorial a(nullptr);
    Llena(a);
    const std::string bien = Lee_Fichero(Guarda(a, "sana.zna"));
    // Datum text of "WGS 84" after the version: 2 + 6 + 1 bytes; then the system.
    const size_t sistema = 4 + 9;
    // From the end: label count, the network section (mark, version, count) and the
    // address index flag.
    const size_t etiquetas = bien.size() - 17;
    const size_t bloque = bien.find(std::string("\x01\x02\x03\xfa", 4)) - 4;
    std::string otro_datum = bien;
    otro_datum.replace(4, 9, std::string("\x07\x00Nowhere\x00", 10));
    const struct {
        const char* nombre;
        std::string bytes;
        std::string error;
    } casos[] = {
        {"v28.zna", Con_Entero(bien, 0, 28), IdiomaGPS.Texto(49)},
        {"datum.zna", otro_datum, std::string(IdiomaGPS.Texto(56)) + "Nowhere"},
        {"sistema.zna", Con_Entero(bien, sistema, 2), "Campo sist_coords deberia ser cero!"},
        {"etiquetas.zna", Con_Entero(bien, etiquetas, 1), "Error MC 992"},
        {"bloque.zna", Con_Entero(bien, bloque, 0x7FFFFFF0), "Zone header block longer than the file"},
        {"corta.zna", bien.substr(0, bien.size() / 2), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        TMapaVectorial m(nullptr);
        const DString error = Lee_Error(Escribe_Fichero(c.nombre, c.bytes), m);
        if (!c.error.empty()) {
            EXPECT_EQ(error.Std(), c.error);
        }
        EXPECT_FALSE(error.Es_Vacia());
        // A failed read leaves a new empty zone.
        EXPECT_EQ(m.polilineas.Num_Polilineas(), 0);
    }
    // A polyline count beyond what the file holds is refused before anything is kept.
    const size_t cuenta = bien.find('J', bloque + 4 + 4) ;
    ASSERT_NE(cuenta, std::string::npos);
    bool refusado = false;
    for (size_t pos = cuenta + 1; pos + 4 < bien.size() && !refusado; pos++) {
        int32_t v = 0;
        std::memcpy(&v, &bien[pos], 4);
        if (v != 3) continue;
        TMapaVectorial m(nullptr);
        refusado = Lee_Error(Escribe_Fichero("cuenta.zna", Con_Entero(bien, pos, 0x40000000)), m).Std() ==
                   "Zone polyline count beyond the file";
    }
    EXPECT_TRUE(refusado);
}

TEST(ZonaMapa, FieldsAndSavingByExtension)
{
    TMapaVectorial m(nullptr);
    Llena(m);
    DString error;
    TValCampo v;
    v.texto = "50000";
    EXPECT_TRUE(m.Asigna_Val_Campo(805, v, error));
    EXPECT_NEAR(m.Escala(), 50000, 1e-6);
    v.texto = "0";
    m.Asigna_Val_Campo(805, v, error);
    EXPECT_NEAR(m.Escala(), 50000, 1e-6);
    ASSERT_TRUE(m.Retorna_Val_Campo_Global(821, v, true, false));
    EXPECT_EQ(v.valor, 3);
    ASSERT_TRUE(m.Retorna_Val_Campo_Global(822, v, true, false));
    EXPECT_EQ(v.valor, 7);

    const std::string dbx = Carpeta_Prueba() + "/nunca.dbx";
    EXPECT_FALSE(m.Guarda_Como(TStringNomFitx(dbx.c_str()), error, nullptr));
    EXPECT_FALSE(TStringNomFitx(dbx.c_str()).Existe());
    EXPECT_FALSE(m.Guarda_Como(TStringNomFitx((Carpeta_Prueba() + "/x.txt").c_str()), error, nullptr));
    EXPECT_EQ(error.Std(), "Unknown file format: txt");
    EXPECT_FALSE(m.Guarda_Como(TStringNomFitx((Carpeta_Prueba() + "/x.dwg").c_str()), error, nullptr));
    EXPECT_EQ(error.Std(), "DWG files are not available");
    EXPECT_FALSE(m.Abre_Cabecera((Carpeta_Prueba() + "/x.dwg").c_str(), error, nullptr, nullptr, false));
    EXPECT_EQ(error.Std(), "DWG files are not available");
    EXPECT_FALSE(m.Admite_Guardar() && TStringNomFitx("a.shp").Es_Extension("ZNA"));
}

// Without an address index a zone answers from its lines (kilometre posts from the
// start) and its polygons, and finds a line by its name and a kilometre.
TEST(ZonaMapa, AddressesWithoutAnIndex)
{
    TZonaMapa z(nullptr);
    Llena(z);
    z.fichero = TStringNomFitx("/data/ruta.zna");
    TGeoCode g;
    ASSERT_TRUE(z.Coordenada_a_GeoCode(TPuntoCoord(2.05f, 41.025f), 200, g, 0, nullptr, 0));
    EXPECT_EQ(g.street.Std(), "road");
    EXPECT_EQ(g.map_name.Std(), TStringNomFitx("/data/ruta.zna").Nombre().Std());
    EXPECT_EQ(g.pk, 0);
    ASSERT_TRUE(z.Coordenada_a_GeoCode(TPuntoCoord(2.1f, 41.005f), 200, g, 0, nullptr, 0));
    EXPECT_EQ(g.street.Std(), "area");
    EXPECT_EQ(g.pk, -1);
    g.city = "kept?";
    EXPECT_FALSE(z.Coordenada_a_GeoCode(TPuntoCoord(3.0f, 42.0f), 200, g, 0, nullptr, 0));
    EXPECT_TRUE(g.city.Es_Vacia());

    // The line is about 10 km long.
    struct {
        const char* calle;
        int pk;
        int encontradas;
    } casos[] = {{"road", 5, 1}, {"road", 0, 1}, {"road", 11, 0}, {"road", -1, 0}, {"", 1, 0}, {"area2", 1, 0}};
    for (const auto& c : casos) {
        VectorPO<TGeoCode> lista;
        TGeoCode q;
        q.street = c.calle;
        q.pk = c.pk;
        q.city = "Town";
        DString mensaje;
        ASSERT_EQ(z.Busca_GeoCode(q, lista, 0, 10, mensaje), c.encontradas) << c.calle << " " << c.pk;
        ASSERT_EQ(lista.Num(), c.encontradas);
        if (!c.encontradas) continue;
        EXPECT_EQ(lista.Elem(0).city.Std(), "Town");
        EXPECT_NEAR(lista.Elem(0).position.longitud, 2.0 + 0.1 * c.pk / 10.0, 0.01);
    }
}

TEST(MapaVectorial, LabelLayerFollowsTheDensityOfNamedPoints)
{
    Grados();
    TMapaVectorial m(nullptr);
    // 1000 m by 1000 m: the extent's corners that far apart at the equator.
    const double lado = 1000.0 / 111319.49;
    Anyade(m.polilineas, Polilinea_Punto, {{0.0001, 0.0001}}, "abcdefghij");
    Anyade(m.polilineas, Polilinea_Punto, {{0.0002, 0.0002}}, "klmnopqrst");
    Anyade(m.polilineas, Polilinea_Linea, {{0, 0}, {0.001, 0.001}}, "a line not counted");
    m.extension.Set_Grados(0, 0, lado, lado * 111319.49 / 110574.3);
    m.Crea_Capa_Labels();
    ASSERT_EQ(m.polilineas.capas.Num(), 1);
    const TCapaPolilineas& capa = m.polilineas.capas.Capa(0);
    EXPECT_EQ(capa.nombre.Std(), "Labels");
    EXPECT_EQ(capa.id, 17000);
    EXPECT_NEAR(capa.escala_max, 12.5, 0.05);
    EXPECT_EQ(m.polilineas.Polilinea(0).id_capa, 17000);
    EXPECT_EQ(m.polilineas.Polilinea(2).id_capa, 0);
    m.Crea_Capa_Labels();
    EXPECT_EQ(m.polilineas.capas.Num(), 1);

    TMapaVectorial sin(nullptr);
    Anyade(sin.polilineas, Polilinea_Punto, {{0.0001, 0.0001}});
    sin.extension.Set_Grados(0, 0, lado, lado);
    sin.Crea_Capa_Labels();
    EXPECT_EQ(sin.polilineas.capas.Num(), 0);
}

TEST(MapaVectorial, VisibilityConditionOnRecords)
{
    TTablaPrueba t;
    t.campos = {{"KIND", 'N', 2}};
    t.registros = {{"1"}, {"2"}};
    const std::string ruta = Escribe_Fichero("visibles.dbf", t.Bytes());
    Grados();
    TMapaVectorial m(nullptr);
    for (int i = 0; i < 3; i++) Anyade(m.polilineas, Polilinea_Linea, {{2, 41}, {2.1, 41.1}});
    ASSERT_TRUE(m.Lee_DBF(ruta.c_str(), nullptr));
    // The third polyline has no record: the table holds two.
    auto* sin_registro = dynamic_cast<TDatosShapeDBF*>(m.polilineas.Polilinea(2).datos_dbf.get());
    if (sin_registro) sin_registro->lector = nullptr;
    m.polilineas.Polilinea(2).Pon_Flag(Flag_Visible, false);

    m.Aplica_Condicion_Visible("NOSUCH=1", nullptr);
    for (int i = 0; i < 2; i++) EXPECT_TRUE(m.polilineas.Polilinea(i).Tiene_Flag(Flag_Visible));
    m.Aplica_Condicion_Visible("KIND-1", nullptr);
    EXPECT_FALSE(m.polilineas.Polilinea(0).Tiene_Flag(Flag_Visible));
    EXPECT_TRUE(m.polilineas.Polilinea(1).Tiene_Flag(Flag_Visible));
    EXPECT_FALSE(m.polilineas.Polilinea(2).Tiene_Flag(Flag_Visible));
    // Deleting a layer takes the records of its polylines along: a table beside the
    // file no longer stops it.
    m.fichero = (Carpeta_Prueba() + "/visibles.zna").c_str();
    EXPECT_TRUE(m.Permite_Borrar_Capa());
}

TEST(MapaVectorial, DroppedTracksAndSegmentsBecomePolylines)
{
    Grados();
    TMapaVectorial m(nullptr);
    auto* track = new TVolGPS(nullptr);
    for (int i = 0; i < 9; i++) {
        TPuntVol& p = track->Puntos.Nuevo();
        p.Pon_Padre(track);
        p.Posicion = TPuntoCoord(float(2 + 0.01 * i), 41.0f);
    }
    track->Parte_Tramo(3);
    track->Parte_Tramo(6);
    const int puntos = track->Puntos.Num();
    DString error;
    // The track is deleted: its three segments live on as polylines.
    ASSERT_TRUE(m.Anyade_Elemento(track, 0, error));
    ASSERT_EQ(m.polilineas.Num_Polilineas(), 3);
    EXPECT_EQ(m.polilineas.Polilinea(0).puntos.Num() + m.polilineas.Polilinea(1).puntos.Num() +
                  m.polilineas.Polilinea(2).puntos.Num(),
              puntos);
    EXPECT_TRUE(m.Esta_Modificado());

    TVolGPS otro(nullptr);
    for (int i = 0; i < 4; i++) {
        TPuntVol& p = otro.Puntos.Nuevo();
        p.Pon_Padre(&otro);
        p.Posicion = TPuntoCoord(float(2 + 0.01 * i), 41.1f);
    }
    TTramoTrack tramo(&otro, Tramo_Recto);
    tramo.Indice_Inicio = 1;
    tramo.Indice_Final = 3;
    ASSERT_TRUE(m.Anyade_Elemento(&tramo, 0, error));
    ASSERT_EQ(m.polilineas.Num_Polilineas(), 4);
    EXPECT_EQ(m.polilineas.Polilinea(3).puntos.Num(), 3);
    EXPECT_EQ(otro.Puntos.Num(), 4);
}

namespace {

// The chart of the file name with an empty editable vector map over 2 .. 2.5 E,
// 41 .. 41.5 N as its vector part; null when it could not be made.
TMapaVectorial* Vectorial_Nuevo(TMapa& chart, const std::string& fichero)
{
    Grados();
    Instala_Mapas_Vectoriales();
    chart.fichero = fichero.c_str();
    TRectCoord extension;
    extension.Set_Grados(2, 41, 2.5, 41.5);
    DString error;
    EXPECT_TRUE(chart.Crea_Mapa_Vectorial_Vacio(extension, Grados(), error)) << error.c_str();
    return dynamic_cast<TMapaVectorial*>(chart.Retorna_Mapa_Vectorial());
}

} // namespace

TEST(MapaVectorial, ANewChartHoldsAnEmptyEditableMap)
{
    TMapa chart(nullptr);
    auto* mapa = Vectorial_Nuevo(chart, Carpeta_Prueba() + "/nueva.zna");
    ASSERT_NE(mapa, nullptr);
    DString error;
    EXPECT_EQ(mapa->Tipo(), Tipo_Mapa_Vectorial);
    EXPECT_EQ(mapa->polilineas.Num_Polilineas(), 0);
    EXPECT_EQ(std::string(mapa->fichero.c_str()), std::string(chart.fichero.c_str()));
    TRectCoord r;
    ASSERT_TRUE(mapa->Calcula_Extension(r));
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    r.Limites_Grados(lon1, lat1, lon2, lat2);
    EXPECT_NEAR(lon2, 2.5, 1e-5);
    // A polyline drawn into it belongs to the chart (the property grid keeps it) and
    // is saved as a zone.
    Anyade(mapa->polilineas, Polilinea_Linea, {{2.1, 41.1}, {2.2, 41.2}});
    EXPECT_TRUE(chart.Contiene(&mapa->polilineas.Polilinea(0)));
    EXPECT_TRUE(chart.Contiene(&mapa->polilineas.capas));
    ASSERT_TRUE(mapa->Guarda_Como(mapa->fichero, error, nullptr)) << error.c_str();
    TMapaVectorial leida(nullptr);
    ASSERT_TRUE(leida.Abre_Cabecera(mapa->fichero.c_str(), error, nullptr, nullptr, false)) << error.c_str();
    EXPECT_EQ(leida.polilineas.Num_Polilineas(), 1);
}

TEST(MapaVectorial, FilesOfAMapPlugIn)
{
    Grados();
    DString error;
    ListaMapasPlugIn().Descarga_Todos();
    ASSERT_GE(ListaMapasPlugIn().Carga_PlugIn(ZARVO_BIN_DIR "/plugins/ZarvoPlugIn_Prueba.so", error), 0)
        << error.c_str();
    // Two polylines, the second with a point repeated; the plug-in gives no layer.
    const std::string entrada = Escribe_Fichero("entrada.pvc", "poly 0 1 3\n2 41 0\n2.1 41.1 0\n2.1 41.1 0\n"
                                                               "poly 1 1 4\n2 41 0\n2.2 41 0\n2.1 41.2 0\n2 41 0\n");
    TMapaVectorial m(nullptr);
    // The reading hook takes each line once, in file order, with all its points (the
    // first ends on its repeated point).
    std::vector<int> puntos;
    m.polilineas.gancho_lectura = [&](TCjtoPolilineasCoords& cjto, TPolilineaCoords& p) {
        EXPECT_EQ(&cjto, &m.polilineas);
        puntos.push_back(p.puntos.Num());
    };
    ASSERT_TRUE(m.Abre_Con_Proyeccion(entrada.c_str(), Grados(), Lista_Datums().Indice_Actual(), error, nullptr, 0))
        << error.c_str();
    EXPECT_EQ(puntos, (std::vector<int>{2, 4}));
    m.polilineas.gancho_lectura = nullptr;
    ASSERT_EQ(m.polilineas.Num_Polilineas(), 2);
    EXPECT_EQ(m.polilineas.Polilinea(0).puntos.Num(), 2);
    EXPECT_EQ(m.polilineas.Polilinea(1).tipo, Polilinea_Poligono);
    ASSERT_EQ(m.polilineas.capas.Num(), 1);
    EXPECT_EQ(m.polilineas.capas.Capa(0).nombre.Std(), "0");
    EXPECT_EQ(m.polilineas.capas.Capa(0).id, 1);
    EXPECT_EQ(m.polilineas.Polilinea(1).id_capa, 1);
    EXPECT_FALSE(m.cargador) << "the test plug-in does not keep its files open";

    // Saved through the plug-in: the layer, then each polyline; one point is kind 3.
    Anyade(m.polilineas, Polilinea_Linea, {{2.05, 41.05}}, "alone", 1);
    const std::string salida = Carpeta_Prueba() + "/salida.pvc";
    ASSERT_TRUE(m.Guarda_Como(TStringNomFitx(salida.c_str()), error, nullptr)) << error.c_str();
    const std::string texto = Lee_Fichero(salida);
    EXPECT_EQ(texto.rfind("layer 1 0\n", 0), 0u) << texto;
    EXPECT_NE(texto.find("poly 1 "), std::string::npos) << texto;
    EXPECT_NE(texto.find("poly 3 -1 1\n"), std::string::npos) << texto;
    ListaMapasPlugIn().Descarga_Todos();
}

// A chart of a vector map saves by the target: refusals for fast maps, text and
// database zones; its own map format; a calibration with the vector map it names,
// which reads back with the map's polylines.
TEST(MapaVectorial, AChartSavesItsVectorPartByTheTarget)
{
    const std::string dir = Carpeta_Prueba();
    TMapa chart(nullptr);
    auto* mapa = Vectorial_Nuevo(chart, dir + "/editable.mpv");
    ASSERT_NE(mapa, nullptr);
    DString error;
    Anyade(mapa->polilineas, Polilinea_Linea, {{2.1, 41.1}, {2.2, 41.2}});
    mapa->Marca_Modificado();

    struct Caso {
        const char* nombre;
        const char* error;
    };
    for (const Caso& c : {Caso{"x.mpvf", "Cannot save into MPVF"}, Caso{"x.vmap", "Cannot save into MPVF"},
                          Caso{"x.txt", "This map cannot be saved"}, Caso{"x.dbx", "This map cannot be saved"}}) {
        error = "";
        EXPECT_FALSE(chart.Guarda_Como(TStringNomFitx((dir + "/" + c.nombre).c_str()), error, nullptr)) << c.nombre;
        EXPECT_STREQ(error.c_str(), c.error) << c.nombre;
        EXPECT_FALSE(std::filesystem::exists(dir + "/" + c.nombre)) << c.nombre;
    }

    ASSERT_TRUE(chart.Guarda_Como(TStringNomFitx((dir + "/copia.mpv").c_str()), error, nullptr)) << error.c_str();
    ASSERT_TRUE(chart.Guarda_Como(TStringNomFitx((dir + "/calibrado.imp").c_str()), error, nullptr))
        << error.c_str();
    TMapa leido(nullptr);
    ASSERT_TRUE(leido.Abre(TStringNomFitx((dir + "/calibrado.imp").c_str()), error, nullptr)) << error.c_str();
    bool falta = false;
    ASSERT_TRUE(leido.Carga(1, error, falta, 0, nullptr)) << error.c_str();
    auto* vuelto = dynamic_cast<TMapaVectorial*>(leido.Retorna_Mapa_Vectorial());
    ASSERT_NE(vuelto, nullptr);
    EXPECT_EQ(vuelto->polilineas.Num_Polilineas(), 1);
}
