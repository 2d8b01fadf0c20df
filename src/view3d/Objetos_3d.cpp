// 3-D object models: the 3DI reader with its definitions and textures, opening by
// extension with the companion placement, painting through a display list, and the
// icon beside the model file.
#include "view3d/Objetos_3d.h"

#include "app/settings/Config.h"
#include "base/Fichero_ulx.h"
#include "base/Ficheros_sistema.h"
#include "base/Warnings.h"
#include "data/Avisos_lectura.h"
#include "drawing/Dibig_format.h"
#include "drawing/Tdibigymask.h"
#include "terrain/Luz.h"
#include "view3d/Carpetas_modelos.h"
#include "view3d/Elementos_3d.h"
#include "view3d/Idc_opengl.h"
#include "view3d/Matriz_objeto_3d.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <numbers>

namespace {

constexpr const char* Fin_Linea = "\r\n";
constexpr size_t Max_Linea_3Di = 19999;
// Degrees in a radian, about 57.3: the model's angles are in radians and glRotated takes degrees.
constexpr double Grados = 180 * (1 / std::numbers::pi);
// Limit in degrees, applied by Pinta after the conversion from radians.
constexpr double Cabeceo_Maximo = 60;
// Shared by all models, so a painting that fails on every frame warns once in the whole run.
bool aviso_pintado_dado = false;

bool Es_Caracter_Nombre(char c)
{
    return DString::Es_Caracter_Palabra(c);
}

// The position of the next whole-word occurrence of nombre at or after desde.
size_t Busca_Palabra(const std::string& t, const std::string& nombre, size_t desde)
{
    // Both neighbours of a match must be outside the word characters, or be the ends of the text.
    // Looking for R in "RADIO,R" skips position 0, where an A follows, and returns 6.
    for (size_t i = t.find(nombre, desde); i != std::string::npos; i = t.find(nombre, i + 1)) {
        const size_t fin = i + nombre.size();
        if ((i == 0 || !Es_Caracter_Nombre(t[i - 1])) && (fin >= t.size() || !Es_Caracter_Nombre(t[fin]))) return i;
    }
    return std::string::npos;
}

bool Es_Tamanyo_Textura_3Di(int lado)
{
    for (int s = 32; s <= 1024; s *= 2)
        if (lado == s) return true;
    return false;
}

using TFabrica = std::function<std::unique_ptr<TElementoObj3D>(TObjeto3D&)>;

// Gives the element classes one common signature, so that the table can hold makers of different
// types. The model being read is passed to the constructor.
template <class T> TFabrica Fabrica()
{
    return [](TObjeto3D& o) { return std::make_unique<T>(o); };
}

const std::map<std::string, TFabrica>& Elementos_3Di()
{
    // Built on first use and then shared. Lee_Orden capitalises the command before the lookup, so
    // a new key must be written in capitals.
    static const std::map<std::string, TFabrica> tabla = {
        {"QUAD", Fabrica<TElementoQuad3D>()},          {"TRIANGLE", Fabrica<TElementoTriang3D>()},
        {"CONE", Fabrica<TElementoCono3D>()},          {"CYLINDER", Fabrica<TElementoCylinder3D>()},
        {"SPHERE", Fabrica<TElementoEsfera3D>()},      {"ELIPSOID", Fabrica<TElementoElipsoide3D>()},
        {"PRISM", Fabrica<TElementoPrisma3D>()},       {"CUBE", Fabrica<TElementoCubo3D>()},
        {"LINE", Fabrica<TElementoLinea>()},           {"CIRCLE", Fabrica<TElementoCircle>()},
        {"DISK", Fabrica<TElementoDisco>()},           {"XTRUSION", Fabrica<TElementoXtrusion>()},
        {"REVOLUTION", Fabrica<TElementoRevolution>()}, {"PUSHTRANS", Fabrica<TElementoPushTrans>()},
        {"PUSHSCALE", Fabrica<TElementoPushScale>()},  {"PUSHTURN", Fabrica<TElementoPushTurn>()},
        {"POP", Fabrica<TElementoPop>()},
    };
    return tabla;
}

} // namespace

const TLuz& Luz_Objetos()
{
    static const TLuz luz = [] {
        // The direction comes from two angles in radians: 0.2 above the xy plane and 0.3 round
        // from the x axis.
        vector3D d(std::cos(0.2) * std::cos(0.3), std::cos(0.2) * std::sin(0.3), std::sin(0.2));
        d.Normaliza();
        return TLuz(0.7, 0.7, d);
    }();
    return luz;
}

TColorIG Lee_Color_3Di(const std::string& v)
{
    // The last parenthesis closes the colour, and whatever follows it is ignored.
    const size_t cierre = v.rfind(')');
    if (v.empty() || v[0] != '(' || cierre == std::string::npos || cierre < 1)
        throw TXErrorObjeto3D{"Error reading color"};
    const std::vector<std::string> c = Divide_Campos_3Di(v.substr(1, cierre - 1), ',', 3);
    if (c.size() != 3) throw TXErrorObjeto3D{"Error reading color"};
    uint32_t r = 0;
    // The first component goes to the lowest byte: (255,128,0) becomes 0x0080FF. Each one is cut
    // to eight bits, so 256 counts as 0, and text that is not a number also reads as 0.
    for (int i = 0; i < 3; ++i) r |= (uint32_t(std::atol(c[size_t(i)].c_str())) & 0xFF) << (8 * i);
    return TColorIG(r);
}

// --- Textures ---

TTextura3Di::TTextura3Di() = default;
TTextura3Di::~TTextura3Di() = default;

bool TTextura3Di::Lee(const char* ruta, DString& mensaje)
{
    fichero = ruta;
    auto dib = std::make_unique<TDibIGformat>();
    if (!Fichero_Modelo_Abrible(ruta)) {
        mensaje.Formatea("Error, File %s not found", ruta);
        return false;
    }
    if (!dib->Abre(ruta, mensaje)) return false;
    if (!Es_Tamanyo_Textura_3Di(dib->Retorna_Ancho()) || !Es_Tamanyo_Textura_3Di(dib->Alto_Absoluto())) {
        mensaje = "Texture images must measure 2^n x 2^m:  example 128x128, 256x1024, etc..";
        return false;
    }
    // The image is kept only after both sides pass the size test; a refused file leaves imagen as
    // it was.
    imagen = std::move(dib);
    return true;
}

void TTextura3Di::Crea_Textura(IDCOpenGL& dc)
{
    // Without an image there is nothing left to do, which lets Pinta call this before each paint
    // at no cost.
    if (!imagen) return;
    // bits keeps the depth from before the conversion below, and that is the value passed on with
    // the image.
    const int bits = imagen->Retorna_Bits_Pixel();
    if (bits <= 8) imagen->Cambia_Bits(24, -1);
    const bool con_mipmaps = mipmap == -1 ? ConfigGPS->Usar_Texturas_Mipmap.Valor() : mipmap != 0;
    DString error;
    dc.Crea_Textura(*imagen, nullptr, bits, con_mipmaps ? 1 : 0, textura, error);
    // The image is released whether or not the texture was made. After a failure Usable returns
    // null and no new attempt follows.
    imagen.reset();
    textura.Invertir_Y = invertir;
}

int TTextura3Di::Ancho() const
{
    return imagen ? imagen->Retorna_Ancho() : textura.Lado;
}

bool TTexturas3Di::Anyade(const char* nombre, const char* fichero_modelo, bool transparencia, int mipmap,
                          bool invertir, DString& mensaje)
{
    // The name may come with blanks or quotes and is taken relative to the model's own file. If
    // nothing exists there, the bare file name is looked for with Busca_Modelo.
    TStringNomFitx ruta(nombre);
    ruta.Quita_Espacios();
    ruta.Quita_Comillas('"');
    ruta.Hace_Absoluto(fichero_modelo);
    if (!ruta.Existe()) {
        TStringNomFitx hallada;
        if (Busca_Modelo(ruta.Nombre().c_str(), hallada)) ruta = hallada;
    }
    // A file already loaded, compared without regard to case, is made current again instead of
    // being read twice. It keeps the transparency, mipmap and inversion values of its first
    // mention.
    for (size_t i = 0; i < lista.size(); ++i)
        if (Igual_Sin_Mayusculas(lista[i]->fichero.c_str(), ruta.c_str())) {
            actual = int32_t(i);
            return true;
        }
    auto t = std::make_unique<TTextura3Di>();
    if (!t->Lee(ruta.c_str(), mensaje)) {
        // After a failure no texture is current, though those loaded before stay in the list.
        actual = -1;
        return false;
    }
    t->mipmap = mipmap;
    t->invertir = invertir;
    t->textura.Mezcla = transparencia;
    // A 24-bit picture has no room for an alpha channel, so a transparent one is widened to 32
    // bits.
    if (transparencia && t->imagen->Retorna_Bits_Pixel() == 24) t->imagen->Cambia_Bits(32, -1);
    // Elements keep the pointer given by Actual. Growing the vector moves the owning pointers and
    // not the textures, so those addresses stay valid until Vacia.
    lista.push_back(std::move(t));
    actual = int32_t(lista.size()) - 1;
    return true;
}

TTextura3Di* TTexturas3Di::Actual() const
{
    return actual >= 0 && actual < int(lista.size()) ? lista[size_t(actual)].get() : nullptr;
}

void TTexturas3Di::Vacia()
{
    lista.clear();
    actual = -1;
}

// --- Definitions ---

void TDefines3Di::Anyade(const std::string& nombre, const std::string& valor)
{
    lista.push_back({nombre, valor});
}

// Definitions are applied in order, each over the result of the one before. With R=5 stored,
// "#define P=R,R" is kept as P=5,5. If a name is defined twice the first stays in force, because
// it has replaced the word before the second is tried.
TDefines3Di::TResultado TDefines3Di::Aplica(std::string& linea, std::string& error)
{
    auto sustituye = [&](std::string& t) {
        for (const TDefine3Di& d : lista) {
            // After A=B, the line "#define B=A" has its value turned into B and is stored as B=B.
            // Replacing a name by itself would not end, since the search resumes at the same
            // position.
            if (d.valor == d.nombre) continue;
            for (size_t i = Busca_Palabra(t, d.nombre, 0); i != std::string::npos;
                 i = Busca_Palabra(t, d.nombre, i)) {
                t.replace(i, d.nombre.size(), d.valor);
                if (t.size() > Max_Linea_3Di) {
                    error = "Line too long after the #define substitutions";
                    return false;
                }
            }
        }
        return true;
    };
    if (linea.starts_with("#define ")) {
        const std::vector<std::string> partes = Divide_Campos_3Di(linea.substr(8), '=', 0);
        // A definition without exactly one name and one value is handled as a model line, and
        // Lee_Orden then reports it.
        if (partes.size() == 2) {
            std::string valor = partes[1];
            if (!sustituye(valor)) return Error;
            // Accepted but not stored. An empty name would match without using up any text.
            if (partes[0].empty() || valor.empty()) return Definicion;
            // The search resumes at the start of the inserted text, so R=R+1 would find its own R
            // again and grow the line up to the limit.
            if (valor != partes[0] && Busca_Palabra(valor, partes[0], 0) != std::string::npos) {
                error = "#define " + partes[0] + " names itself in its value";
                return Error;
            }
            Anyade(partes[0], valor);
            return Definicion;
        }
    }
    return sustituye(linea) ? Linea : Error;
}

// --- The model ---

TObjeto3D::TObjeto3D() = default;
TObjeto3D::~TObjeto3D() = default;

void TObjeto3D::Vacia_Lectura()
{
    // Elements go before the textures because they hold pointers to them.
    elementos.clear();
    texturas.Vacia();
    // Without its display list the model is recorded again at the next paint, with the new
    // elements.
    lista.reset();
    escala = 1.0;
    giro_modelo = 0;
    defines.Vacia();
    profundidad = 0;
}

bool TObjeto3D::Lee_Textura(const std::string& valor, DString& mensaje)
{
    // The fields are file, transparency, mipmap and inversion, and those after the file may be
    // missing. "a.bmp,1,0" is transparent, has no mipmaps and is inverted by default. The loop
    // stores at least one field, so c[0] exists even for an empty value.
    std::vector<std::string> c;
    size_t desde = 0;
    for (;;) {
        const size_t i = valor.find(',', desde);
        c.push_back(valor.substr(desde, i == std::string::npos ? std::string::npos : i - desde));
        if (i == std::string::npos) break;
        desde = i + 1;
    }
    const bool transparencia = c.size() > 1 && std::atol(c[1].c_str()) != 0;
    const int mipmap = c.size() > 2 ? int(std::atol(c[2].c_str())) : -1;
    const bool invertir = c.size() > 3 ? std::atol(c[3].c_str()) != 0 : true;
    if (!texturas.Anyade(c[0].c_str(), fichero.c_str(), transparencia, mipmap, invertir, mensaje)) return false;
    if (transparencia) transparentes = true;
    return true;
}

// The element takes the texture, colour and line width in force at its line, so later orders do
// not change it. A refused element is left out with its reason added to mensaje, and the reading
// goes on.
void TObjeto3D::Anyade_Elemento(std::unique_ptr<TElementoObj3D> e, const std::string& valor, TColorIG color,
                                int ancho, DString& mensaje)
{
    e->textura = texturas.Actual();
    std::string propio;
    e->Lee(valor, propio);
    if (!propio.empty()) {
        mensaje += propio;
        return;
    }
    e->color = color;
    e->ancho_linea = ancho;
    elementos.push_back(std::move(e));
}

// Fallida lets the reader go on and gather further errors, although the model will be refused at
// the end; Parada ends the reading at once.
TObjeto3D::TLectura TObjeto3D::Lee_Orden(const std::string& linea, int n, TColorIG& color, int& ancho,
                                         DString& mensaje)
{
    std::vector<std::string> partes = Divide_Campos_3Di(linea, '=', 0);
    if (partes.size() < 2) {
        if (partes.size() != 1 || partes[0] != "POP") {
            mensaje << n;
            mensaje += ": '=' needed in line ";
            mensaje += linea;
            mensaje += Fin_Linea;
            return Fallida;
        }
        // POP is accepted without a value; the empty one added here makes partes[1] exist below.
        partes.push_back("");
    }
    DString orden(partes[0].c_str());
    orden.Mayusculas(true);
    // valor refers into partes, which must not grow after this line.
    const std::string o = orden.Std(), &valor = partes[1];
    if (o == "VERSION") return Leida;
    if (o == "CENTER") {
        centro = Lee_Punto_3Di(valor);
    } else if (o == "COLOR") {
        color = Lee_Color_3Di(valor);
    } else if (o == "TEXTURET") {
        DString texto;
        if (!Lee_Textura(valor, texto)) {
            // The texture's error replaces the messages gathered so far instead of joining them.
            mensaje = texto;
            mensaje += Fin_Linea;
            return Parada;
        }
    } else if (o == "LINEWIDTH") {
        ancho = int(std::strtod(valor.c_str(), nullptr));
    } else if (o == "SCALE") {
        escala = Lee_Numero_3Di(valor);
    } else if (o == "XORIENTATIONVIEW") {
        orienta_horizontal = std::atol(valor.c_str()) != 0;
    } else if (o == "ZORIENTATIONVIEW") {
        orienta_vertical = std::atol(valor.c_str()) != 0;
    } else if (o == "RENDER") {
        render = std::atol(valor.c_str()) != 0;
    } else if (auto f = Elementos_3Di().find(o); f != Elementos_3Di().end()) {
        Anyade_Elemento(f->second(*this), valor, color, ancho, mensaje);
    } else {
        mensaje << n;
        mensaje += ": Undefined command:";
        mensaje += orden;
        mensaje += Fin_Linea;
        return Fallida;
    }
    return Leida;
}

bool TObjeto3D::Lee_3DI(TFicheroULX& fuente, DString& mensaje)
{
    Vacia_Lectura();
    // Elements that come before any COLOR or LINEWIDTH order are white and one wide.
    TColorIG color = 0xFFFFFF;
    int ancho = 1;
    bool fallida = false;
    DString leida;
    for (;;) {
        const int n = fuente.Lee_Linea(leida) + 1;
        if (leida.Es_Vacia()) break;
        std::string linea = leida.Std();
        // The line break is cut off before the substitutions so that it does not end up inside a
        // value. A last line without a break is kept whole.
        linea = linea.substr(0, linea.find_first_of("\r\n"));
        std::string error;
        const TDefines3Di::TResultado r = defines.Aplica(linea, error);
        if (r == TDefines3Di::Definicion) continue;
        try {
            if (r == TDefines3Di::Error) throw TXErrorObjeto3D{error};
            const TLectura l = Lee_Orden(linea, n, color, ancho, mensaje);
            if (l == Parada) return false;
            // One bad line is enough to refuse the model, but the loop continues so that one pass
            // reports several of them.
            fallida = fallida || l == Fallida;
        } catch (const TXErrorObjeto3D& e) {
            mensaje << n;
            mensaje += ": ";
            mensaje += e.mensaje.c_str();
            mensaje += Fin_Linea;
            return false;
        }
    }
    // The text ended with transforms still open.
    if (profundidad > 0) {
        mensaje = "POPs needed!";
        return false;
    }
    // A model of no element is none: an empty file, one of another kind, or one whose
    // elements were all refused (their reasons already in the message).
    if (elementos.empty()) {
        if (mensaje.Es_Vacia()) mensaje = Error_Fichero_Danyado(fichero.c_str());
        return false;
    }
    return !fallida;
}

bool TObjeto3D::Abre_3DI(const char* nombre, DString& mensaje)
{
    mensaje.Vacia();
    TFicheroULX f;
    if (!Fichero_Modelo_Abrible(nombre) || !f.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        mensaje.Formatea("Error, File %s not found", nombre);
        return false;
    }
    // Set before the reading, because relative texture names are resolved against this path.
    fichero = nombre;
    return Lee_3DI(f, mensaje);
}

bool TObjeto3D::Abre(const char* nombre, DString& mensaje)
{
    const TStringNomFitx n(nombre);
    bool bien = false;
    if (n.Es_Extension("3di")) {
        bien = Abre_3DI(nombre, mensaje);
    } else if (n.Es_Extension("dwg")) {
        return false;
    } else if (n.Es_Extension("3ds")) {
        bien = Abre_3DS(nombre, mensaje);
    } else {
        mensaje = "Format unknown: ";
        mensaje += nombre;
        return false;
    }
    if (!bien) return false;
    // The placement is optional: when it cannot be read the model still opens.
    auto m = std::make_unique<TObjeto3Dmatrix>();
    if (m->Lee(nombre)) colocacion = std::move(m);
    return true;
}

// Counts from zero and then pops the matrices that the elements left open, so the stack ends as
// deep as it began. glPopMatrix acts on the current matrix mode, hence the modelview is selected
// again first.
void TObjeto3D::Pinta_Elementos(IDCOpenGL& dc)
{
    profundidad = 0;
    for (const auto& e : elementos) e->Pinta(dc);
    glMatrixMode(GL_MODELVIEW);
    for (; profundidad > 0; --profundidad) glPopMatrix();
}

void TObjeto3D::Pinta(const vector3D& p, IDCOpenGL& dc, double rumbo, double s, double cabeceo, double f,
                      double alabeo)
{
    // The light and the local origin are changed for the model and put back after the try block,
    // so an exception restores them as well.
    const TLuz luz = dc.Luz;
    const vector3D origen = dc.Origen_Local;
    int paso = 1;
    try {
        // Textures are made before the display list records: inside one each call
        // would upload them again.
        for (const auto& t : texturas.lista) t->Crea_Textura(dc);
        dc.Luz = Luz_Objetos();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        // The difference is taken in double precision and only then cut to float. Near 4,000,000 a
        // float moves in steps of 0.25, which would make the model jump.
        const vector3D q = p - origen;
        glTranslatef(float(q.x), float(q.y), float(q.z));
        paso = 2;
        // The vertical factor is set outside the rotations, so it stretches along the scene's
        // vertical whatever the attitude of the model.
        glScaled(s * escala, s * escala, s * escala * f);
        glRotated(rumbo * Grados, 0, 0, 1);
        paso = 3;
        // A pitch of 1.2 radians is 68.8 degrees and is held at 60. The roll is drawn at half its
        // value: 0.6 radians turn the model by 17.2 degrees.
        const double c = std::clamp(cabeceo * Grados, -Cabeceo_Maximo, Cabeceo_Maximo);
        glRotated(-alabeo / 2 * Grados, 0, 1, 0);
        glRotated(c, 1, 0, 0);
        glRotated(giro_modelo * Grados, 0, 0, 1);
        // OpenGL applies the last transform first. A vertex goes through the placement, the move
        // of centro to the origin, the model turn, pitch, roll, heading, scale and position, so
        // reordering these calls changes the result.
        glTranslatef(float(-centro.x), float(-centro.y), float(-centro.z));
        if (colocacion) glMultMatrixd(colocacion->Matriz_GL());
        paso = 4;
        // The translation above has already taken the origin off, so it is zero while the elements
        // draw.
        dc.Origen_Local = vector3D(0, 0, 0);
        // The first paint records the elements and later ones replay them. Position, angles and
        // scale stay outside the list, so one recording serves them all, but a change to the
        // elements needs lista to be reset.
        if (!lista) {
            lista = std::make_unique<TListaIG>();
            dc.Inicia_Lista(*lista, true);
            Pinta_Elementos(dc);
            dc.Fin_Lista(*lista);
        } else {
            dc.Pinta_Lista(*lista);
        }
        paso = 1001;
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        paso = 1002;
    } catch (...) {
        if (!aviso_pintado_dado) {
            aviso_pintado_dado = true;
            DString t("Undefined critical in TObjeto3D::Pinta tr=");
            t << paso;
            t += " ";
            t += fichero;
            CallbackWarnings().Aviso(0, t.c_str(), Aviso_Mensaje);
        }
    }
    dc.Origen_Local = origen;
    dc.Luz = luz;
}

TDibIGyMask* TObjeto3D::Icono()
{
    if (icono) return icono.get();
    if (fichero.Es_Vacia()) return nullptr;
    // The extension is added to the full name: "a.3di" looks for "a.3di.bmp". A picture once read
    // is kept, while a missing one is looked for again at the next call. The model keeps ownership
    // of the result.
    DString nombre = fichero;
    nombre += ".bmp";
    auto i = std::make_unique<TDibIGyMask>();
    DString error;
    if (!Fichero_Modelo_Abrible(nombre.c_str()) || !i->Lee_Fichero(nombre.c_str(), error)) return nullptr;
    icono = std::move(i);
    return icono.get();
}

void TObjeto3D::Suma_Estadisticas_Texturas(TEstadisticaTexturas& e) const
{
    for (const auto& t : texturas.lista) t->textura.Suma_Estadistica(e);
}

vector3D TObjeto3D::Punto_Modelo(const vector3D& v) const
{
    const vector3D m = colocacion ? colocacion->Matriz().Transforma(v) : v;
    // Follows the innermost steps of Pinta, so a change of their order there has to be repeated
    // here.
    return Matriz_Rotacion(2, giro_modelo).Transforma(m - centro);
}

void TObjeto3D::Triangulos(std::vector<vector3D>& t) const
{
    // Plays the part of OpenGL's matrix stack. The newest matrix multiplies on the right, as in
    // glMultMatrixd, so the innermost transform acts first.
    std::vector<TMatriz4> pila(1);
    for (const auto& e : elementos) {
        if (auto* p = dynamic_cast<const TElementoPush*>(e.get())) {
            pila.push_back(pila.back() * p->matriz);
        } else if (dynamic_cast<const TElementoPop*>(e.get())) {
            // The base entry stays, so pila.back() is valid even after a surplus POP.
            if (pila.size() > 1) pila.pop_back();
        } else {
            // Only the points this element adds are transformed; earlier ones, including what the
            // caller already had in t, stay as they are.
            const size_t desde = t.size();
            e->Triangulos(t);
            for (size_t i = desde; i < t.size(); ++i) t[i] = pila.back().Transforma(t[i]);
        }
    }
}
