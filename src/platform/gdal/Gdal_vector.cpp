/*
 * Reads vector files through OGR into Elemento_Vector values and writes lists of them back as
 * shapefiles or DXF. The OGR calls go through function pointers that Inicia fills, so both entry
 * points run it before touching the library. A read flattens each feature's geometry into one run
 * of points plus part sizes and hands it to the caller's callback. A write does the reverse,
 * rebuilding polygons and multi-lines from those sizes. The handle wrappers and Callado release
 * what they hold on every return path.
 */
#include "platform/gdal/Gdal_vector.h"

#include "platform/gdal/Gdal_biblioteca.h"

#include <cpl_error.h>
#include <dlfcn.h>
#include <gdal.h>
#include <ogr_api.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gdal {

namespace {

// The library's functions under their own names, looked up once in the library
// that the raster reader opens.
#define ZARVO_FUNCIONES_OGR(X)                                                                      \
    X(CPLPushErrorHandler) X(CPLQuietErrorHandler) X(CPLErrorReset) X(CPLPopErrorHandler)          \
    X(CPLGetLastErrorMsg) X(CPLGetLastErrorType) X(GDALOpenEx) X(GDALClose) X(GDALDatasetGetLayerCount)                   \
    X(GDALDatasetGetLayer) X(GDALGetDriverByName) X(GDALCreate) X(GDALDeleteDataset)              \
    X(GDALDatasetCreateLayer) X(OGR_L_ResetReading) X(OGR_L_GetNextFeature) X(OGR_L_GetName)        \
    X(OGR_L_GetLayerDefn) X(OGR_L_CreateFeature) X(OGR_L_CreateField) X(OGR_F_Create)               \
    X(OGR_F_Destroy) X(OGR_F_GetGeometryRef) X(OGR_F_GetFieldIndex) X(OGR_F_GetFieldAsString)      \
    X(OGR_F_IsFieldSetAndNotNull) X(OGR_F_SetFieldString) X(OGR_F_SetGeometryDirectly)             \
    X(OGR_Fld_Create) X(OGR_Fld_Destroy) X(OGR_G_GetGeometryType) X(OGR_G_GetGeometryCount)        \
    X(OGR_G_GetGeometryRef) X(OGR_G_GetPointCount) X(OGR_G_GetPoints) X(OGR_G_CreateGeometry)      \
    X(OGR_G_AddPoint) X(OGR_G_AddGeometryDirectly) X(OGR_G_DestroyGeometry) X(OGR_G_HasCurveGeometry) \
    X(OGR_G_GetLinearGeometry) X(OGR_GT_Flatten) X(OGR_L_SetSpatialFilterRect) X(OGR_F_GetFID)

// Each pointer takes the library function's own name inside this namespace, so the plain calls
// below go through it. The global name appears only inside decltype, which needs no link-time
// symbol.
#define ZARVO_DECLARA_OGR(f) decltype(&::f) f = nullptr;
ZARVO_FUNCIONES_OGR(ZARVO_DECLARA_OGR)
#undef ZARVO_DECLARA_OGR

bool Inicia(const char* fichero, std::string& error)
{
    static std::once_flag una;
    static bool ok = false;
    static std::string motivo;
    // The lookup runs once per process, with other threads waiting for it. Its outcome is kept:
    // after a failure later calls fail too, without another try.
    std::call_once(una, [fichero] {
        void* h = Biblioteca(fichero, motivo);
        if (!h) return;
        ok = true;
// The assignment stands before "&& ok" so that each name is still looked up after one has failed,
// while ok stays false.
#define ZARVO_CARGA_OGR(f) ok = (f = reinterpret_cast<decltype(f)>(dlsym(h, #f))) && ok;
        ZARVO_FUNCIONES_OGR(ZARVO_CARGA_OGR)
#undef ZARVO_CARGA_OGR
        if (!ok) motivo = ": the GDAL library lacks its vector functions";
    });
    // The file name is added only where the reason does not already start with it: for a.shp, ":
    // the GDAL library lacks..." becomes "a.shp: the GDAL library lacks...".
    if (!ok) error = motivo.find(fichero) == 0 ? motivo : std::string(fichero) + motivo;
    return ok;
}

// OGR's messages stay off the terminal during one operation; the last is the reason.
class Callado {
public:
    // Needs Inicia to have succeeded, since it already calls through the loaded pointers.
    Callado()
    {
        CPLPushErrorHandler(CPLQuietErrorHandler);
        // An error left from earlier work would otherwise be reported by Falla as the reason for
        // this operation.
        CPLErrorReset();
    }
    ~Callado() { CPLPopErrorHandler(); }
    // A copy would pop the error handler a second time.
    Callado(const Callado&) = delete;
    Callado& operator=(const Callado&) = delete;
};

// Returns false in every case, so that a caller can fail in one return statement. si_no is the
// reason used when GDAL left no message.
bool Falla(const char* fichero, const char* si_no, std::string& error)
{
    const char* m = CPLGetLastErrorMsg();
    error = std::string(fichero) + ": " + (m && *m ? m : si_no);
    return false;
}

struct Cierra_Dataset {
    void operator()(void* d) const { GDALClose(d); }
};
using Dataset = std::unique_ptr<void, Cierra_Dataset>;

// Destroying a feature also frees the geometry it owns, so a geometry borrowed from it must not be
// used afterwards.
struct Borra_Feature {
    void operator()(void* f) const { OGR_F_Destroy(f); }
};
using Feature = std::unique_ptr<void, Borra_Feature>;

const char* Extension(const char* fichero)
{
    const char* barra = std::strrchr(fichero, '/');
    // The search starts at the last slash, so a dot in a directory name does not count:
    // "/a.b/plan" gives an empty extension, "/a.b/plan.SHP" gives "SHP".
    const char* punto = std::strrchr(barra ? barra : fichero, '.');
    return punto ? punto + 1 : "";
}

bool Es(const char* fichero, const char* ext)
{
    return strcasecmp(Extension(fichero), ext) == 0;
}

// The driver that reads or writes the extension; null for others.
const char* Driver(const char* fichero)
{
    if (Es(fichero, "shp")) return "ESRI Shapefile";
    if (Es(fichero, "dxf")) return "DXF";
    if (Es(fichero, "dgn")) return "DGN";
    if (Es(fichero, "tab") || Es(fichero, "mif")) return "MapInfo File";
    return nullptr;
}

// The points of a line string or ring appended, with the part's size.
void Anyade_Parte(OGRGeometryH g, Elemento_Vector& e)
{
    const int n = OGR_G_GetPointCount(g);
    // All points in one call, straight into place (z 0 on 2-D geometries).
    const size_t antes = e.puntos.size();
    e.puntos.resize(antes + size_t(std::max(n, 0)));
    if (n > 0) {
        Punto_Vector* p = e.puntos.data() + antes;
        // The three coordinates are written with the size of a whole point as stride, which
        // interleaves them directly into the vector's elements.
        constexpr int Paso = int(sizeof(Punto_Vector));
        OGR_G_GetPoints(g, &p->x, Paso, &p->y, Paso, &p->z, Paso);
    }
    // A part of 0 points is recorded as well, which keeps the entries of partes in step with the
    // rings or lines.
    e.partes.push_back(n);
}

// The geometry's points into the element: rings of (multi)polygons and lines of
// multi-lines become parts; a collection takes the class of its first member.
void Anyade_Geometria(OGRGeometryH g, Elemento_Vector& e, bool primera)
{
    // Flattening drops the Z and M variants, so a 3-D polygon takes the same case as a 2-D one.
    switch (OGR_GT_Flatten(OGR_G_GetGeometryType(g))) {
    case wkbPoint:
    case wkbMultiPoint:
        if (primera) e.clase = Elemento_Vector::Punto;
        // A single point has no members and is added here; a multi-point goes on to the loop
        // below, where each of its points becomes a part of size 1.
        if (OGR_G_GetGeometryCount(g) == 0) {
            Anyade_Parte(g, e);
            return;
        }
        break;
    case wkbLineString:
        if (primera) e.clase = Elemento_Vector::Linea;
        Anyade_Parte(g, e);
        return;
    case wkbPolygon:
        if (primera) e.clase = Elemento_Vector::Poligono;
        // Outer rings and holes are stored alike, with no mark between them; Geometria_Poligono
        // tells them apart again by their direction.
        for (int i = 0; i < OGR_G_GetGeometryCount(g); i++) Anyade_Parte(OGR_G_GetGeometryRef(g, i), e);
        return;
    default: break;
    }
    // Only the first member of the first level down may set the class. A collection of a line and
    // a polygon stays Linea, though the polygon's rings are appended too.
    for (int i = 0; i < OGR_G_GetGeometryCount(g); i++)
        Anyade_Geometria(OGR_G_GetGeometryRef(g, i), e, primera && i == 0);
}

std::string Campo(OGRFeatureH f, const char* nombre)
{
    const int i = OGR_F_GetFieldIndex(f, nombre);
    // A missing, unset or null field gives an empty string, which is what lets Lee_Elemento fall
    // from one layer name to the next.
    return i >= 0 && OGR_F_IsFieldSetAndNotNull(f, i) ? OGR_F_GetFieldAsString(f, i) : std::string();
}

void Lee_Elemento(OGRFeatureH f, const char* nombre_capa, Elemento_Vector& e)
{
    // The caller reuses one element for all features, so the points and texts of the previous one
    // are cleared first.
    e = Elemento_Vector{};
    e.capa = Campo(f, "Layer");
    if (e.capa.empty()) e.capa = Campo(f, "Level");
    if (e.capa.empty()) e.capa = nombre_capa;
    e.texto = Campo(f, "Text");
    OGRGeometryH g = OGR_F_GetGeometryRef(f);
    if (!g) return;
    // Arcs have no place in a list of points, so a curved geometry is read from a linear
    // approximation. That one is a new object to be destroyed here, while g still belongs to the
    // feature.
    if (OGR_G_HasCurveGeometry(g, 0)) {
        OGRGeometryH lineal = OGR_G_GetLinearGeometry(g, 0, nullptr);
        if (lineal) Anyade_Geometria(lineal, e, true);
        OGR_G_DestroyGeometry(lineal);
    } else {
        Anyade_Geometria(g, e, true);
    }
    // A single part is stored as an empty list; Geometria turns that back into one part covering
    // all points.
    if (e.partes.size() == 1) e.partes.clear();
}

// Twice the signed area of points [a, a + n).
double Area_Anillo(const std::vector<Punto_Vector>& p, size_t a, size_t n)
{
    double s = 0;
    for (size_t i = 0; i < n; i++) {
        const Punto_Vector& u = p[a + i];
        // The modulo joins the last point to the first. For the square (0,0) (1,0) (1,1) (0,1) the
        // terms are 0, 1, 1 and 0: the sum 2 is twice the area, positive because it runs
        // counter-clockwise.
        const Punto_Vector& v = p[a + (i + 1) % n];
        s += u.x * v.y - v.x * u.y;
    }
    return s;
}

// Serves points, lines and rings alike. The caller owns the result, and a + n must not pass the
// end of the points.
OGRGeometryH Anillo(const Elemento_Vector& e, size_t a, size_t n, OGRwkbGeometryType tipo)
{
    OGRGeometryH g = OGR_G_CreateGeometry(tipo);
    for (size_t i = 0; i < n; i++) OGR_G_AddPoint(g, e.puntos[a + i].x, e.puntos[a + i].y, e.puntos[a + i].z);
    return g;
}

// A polygon's parts: a ring turning the way of the first starts a new polygon, one
// turning the other way is a hole of the polygon before it.
OGRGeometryH Geometria_Poligono(const Elemento_Vector& e, const std::vector<int32_t>& partes)
{
    OGRGeometryH multi = OGR_G_CreateGeometry(wkbMultiPolygon);
    OGRGeometryH actual = nullptr;
    double sentido = 0;
    size_t a = 0;
    for (int32_t n : partes) {
        const double area = Area_Anillo(e.puntos, a, size_t(n));
        // With areas 2, -0.5 and 3, the first ring opens a polygon, the second becomes its hole
        // and the third, turning like the first, opens another polygon.
        if (!actual || (area > 0) == (sentido > 0)) {
            // Adding directly hands over ownership, so the finished polygon is not freed here; the
            // last one is handed over after the loop.
            if (actual) OGR_G_AddGeometryDirectly(multi, actual);
            actual = OGR_G_CreateGeometry(wkbPolygon);
            if (sentido == 0) sentido = area;
        }
        OGR_G_AddGeometryDirectly(actual, Anillo(e, a, size_t(n), wkbLinearRing));
        a += size_t(n);
    }
    if (actual) OGR_G_AddGeometryDirectly(multi, actual);
    return multi;
}

OGRGeometryH Geometria(const Elemento_Vector& e)
{
    std::vector<int32_t> partes = e.partes;
    if (partes.empty()) partes.push_back(int32_t(e.puntos.size()));
    if (e.clase == Elemento_Vector::Punto) {
        if (e.puntos.size() == 1) return Anillo(e, 0, 1, wkbPoint);
        OGRGeometryH g = OGR_G_CreateGeometry(wkbMultiPoint);
        // The part sizes play no role for points: each becomes its own member.
        for (size_t i = 0; i < e.puntos.size(); i++) OGR_G_AddGeometryDirectly(g, Anillo(e, i, 1, wkbPoint));
        return g;
    }
    if (e.clase == Elemento_Vector::Poligono) return Geometria_Poligono(e, partes);
    if (partes.size() == 1) return Anillo(e, 0, e.puntos.size(), wkbLineString);
    OGRGeometryH g = OGR_G_CreateGeometry(wkbMultiLineString);
    size_t a = 0;
    for (int32_t n : partes) {
        OGR_G_AddGeometryDirectly(g, Anillo(e, a, size_t(n), wkbLineString));
        // The running offset finds each part's start: sizes 3 and 2 give lines from points 0 to 2
        // and 3 to 4.
        a += size_t(n);
    }
    return g;
}

OGRwkbGeometryType Tipo_Capa(const char* fichero, const std::vector<Elemento_Vector>& elementos)
{
    // A shapefile has one geometry type fixed when its layer is made, so it comes from the first
    // element; the test for an empty list must precede that access.
    if (!Es(fichero, "shp") || elementos.empty()) return wkbUnknown;
    switch (elementos[0].clase) {
    case Elemento_Vector::Punto: return wkbPoint;
    case Elemento_Vector::Poligono: return wkbMultiPolygon;
    default: return wkbMultiLineString;
    }
}

} // namespace

bool Lee_Formato_Vectorial(const char* fichero)
{
    return Driver(fichero) != nullptr;
}

bool Escribe_Formato_Vectorial(const char* fichero)
{
    return Es(fichero, "shp") || Es(fichero, "dxf");
}

// Returns true as well when the callback stops the read early; false is kept for files that cannot
// be opened.
bool Lee_Vectorial(const char* fichero, const Lector_Vector& lector, std::string& error, const Punto_Vector* en_punto)
{
    const char* driver = Driver(fichero);
    if (!driver) {
        error = std::string(fichero) + ": not a vector file that can be read";
        return false;
    }
    if (!Inicia(fichero, error)) return false;
    struct stat st;
    if (::stat(fichero, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = std::string(fichero) + ": " + (errno ? std::strerror(errno) : "not a plain file");
        return false;
    }
    Callado callado;
    // The list holds one driver and a closing null, so GDAL tries no other format, whatever the
    // content looks like.
    const char* const drivers[] = {driver, nullptr};
    Dataset d(GDALOpenEx(fichero, GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
    if (!d) return Falla(fichero, "cannot be opened as a vector file", error);
    // One element serves the whole read and is overwritten by the next feature, so a callback must
    // copy what it wants to keep.
    Elemento_Vector e;
    for (int c = 0; c < GDALDatasetGetLayerCount(d.get()); c++) {
        OGRLayerH capa = GDALDatasetGetLayer(d.get(), c);
        if (en_punto) OGR_L_SetSpatialFilterRect(capa, en_punto->x, en_punto->y, en_punto->x, en_punto->y);
        OGR_L_ResetReading(capa);
        const char* nombre = OGR_L_GetName(capa);
        for (;;) {
            // Clearing the error before each feature ties a reported fault to that feature alone.
            CPLErrorReset();
            Feature f{OGR_L_GetNextFeature(capa)};
            if (!f) break;
            // Taken before Lee_Elemento, whose own GDAL calls could change the last error.
            const bool danyado = CPLGetLastErrorType() >= CE_Failure;
            Lee_Elemento(f.get(), nombre ? nombre : "", e);
            // Set after Lee_Elemento, which resets the whole element.
            e.registro = OGR_F_GetFID(f.get());
            e.danyado = danyado;
            if (!lector(e)) return true;
        }
    }
    return true;
}

bool Escribe_Vectorial(const char* fichero, const std::vector<Elemento_Vector>& elementos, std::string& error)
{
    if (!Escribe_Formato_Vectorial(fichero)) {
        error = std::string(fichero) + ": not a vector file that can be written";
        return false;
    }
    if (!Inicia(fichero, error)) return false;
    // Checked before the old file is deleted, so a refused mix of classes leaves that file in
    // place.
    for (const Elemento_Vector& e : elementos)
        if (Es(fichero, "shp") && e.clase != elementos[0].clase) {
            error = std::string(fichero) + ": a shapefile holds one kind of geometry (points, lines or polygons)";
            return false;
        }
    Callado callado;
    GDALDriverH driver = GDALGetDriverByName(Driver(fichero));
    if (!driver) return Falla(fichero, "no driver", error);
    struct stat st;
    // Deleting through the driver also takes the companion files of a shapefile, not just the
    // named one.
    if (::stat(fichero, &st) == 0) GDALDeleteDataset(driver, fichero);
    Dataset d(GDALCreate(driver, fichero, 0, 0, 0, GDT_Unknown, nullptr));
    if (!d) return Falla(fichero, "cannot be created", error);
    OGRLayerH capa = GDALDatasetCreateLayer(d.get(), "entities", nullptr, Tipo_Capa(fichero, elementos), nullptr);
    if (!capa) return Falla(fichero, "no layer can be made", error);
    if (Es(fichero, "shp")) {
        OGRFieldDefnH campo = OGR_Fld_Create("ID", OFTInteger);
        OGR_L_CreateField(capa, campo, 1);
        OGR_Fld_Destroy(campo);
    }
    for (const Elemento_Vector& e : elementos) {
        Feature f{OGR_F_Create(OGR_L_GetLayerDefn(capa))};
        // The feature takes ownership of the geometry. An element without points still makes a
        // feature, so records keep the order and number of the elements.
        if (!e.puntos.empty()) OGR_F_SetGeometryDirectly(f.get(), Geometria(e));
        // The index is negative where the layer lacks the field, as in the shapefile made here
        // with its single ID column; the layer name and text are then left out.
        const int i = OGR_F_GetFieldIndex(f.get(), "Layer");
        if (i >= 0 && !e.capa.empty()) OGR_F_SetFieldString(f.get(), i, e.capa.c_str());
        const int t = OGR_F_GetFieldIndex(f.get(), "Text");
        if (t >= 0 && !e.texto.empty()) OGR_F_SetFieldString(f.get(), t, e.texto.c_str());
        if (OGR_L_CreateFeature(capa, f.get()) != OGRERR_NONE) return Falla(fichero, "an element cannot be written", error);
    }
    // Closing writes out what is still pending, so it happens before the last check; release keeps
    // the wrapper from closing a second time.
    GDALClose(d.release());
    if (CPLGetLastErrorMsg()[0] && ::access(fichero, F_OK) != 0) return Falla(fichero, "cannot be written", error);
    return true;
}

} // namespace gdal
