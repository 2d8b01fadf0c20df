/*
 * Turns command-line words into colours, numbers and option tables, and writes pictures as PNG.
 * Separa_Argumentos fills a TArgumentos once, and Numero then looks up single options in it. A
 * bitmap is saved by drawing it into a picture first and passing that to the other Guarda_Png.
 * Failures come back as false, with a text in error except for Lee_Color.
 */
#include "Argumentos_draw.h"

#include "drawing/Dib_ig.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_contexto.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

bool Lee_Color(const std::string& texto, TColorIG& c)
{
    char* fin = nullptr;
    const unsigned long v = std::strtoul(texto.c_str(), &fin, 16);
    // The length test also rejects an empty text, and fin must have reached the end, so "12345G"
    // fails at the G.
    if (texto.size() != 6 || *fin) return false;
    // The casts keep the low byte: FF8000 gives 0xFF, then 0xFF80 cut to 0x80, then 0x00.
    c = Color_RGB(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
    return true;
}

std::string Texto_Color(TColorIG c)
{
    char t[8];
    std::snprintf(t, sizeof t, "%02X%02X%02X", c.Rojo(), c.Verde(), c.Azul());
    return t;
}

bool TArgumentos::Numero(const std::string& nombre, double& v, double lo, double hi, std::string& error) const
{
    auto it = valores.find(nombre);
    // An absent option counts as success, so the caller's preset v acts as the default.
    if (it == valores.end()) return true;
    if (Lee_Numero(it->second, v) && v >= lo && v <= hi) return true;
    error = "bad value of " + nombre + ": " + it->second;
    return false;
}

bool Separa_Argumentos(const std::vector<std::string>& args, std::initializer_list<const char*> con_valor,
                       std::initializer_list<const char*> marcas, TArgumentos& salida, std::string& error)
{
    auto es = [](std::initializer_list<const char*> lista, const std::string& a) {
        for (const char* n : lista)
            if (a == n) return true;
        return false;
    };
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        double numero = 0;
        if (es(con_valor, a)) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            salida.valores[a] = args[++i];
            salida.todos.emplace_back(a, args[i]);
        } else if (es(marcas, a)) {
            salida.marcas.insert(a);
        } else if (a.rfind("--", 0) == 0 && !Lee_Numero(a, numero)) {
            error = "unknown option " + a;
            return false;
        } else {
            salida.sueltos.push_back(a);
        }
    }
    return true;
}

bool Guarda_Png(TImagenIG& imagen, const std::string& fichero, std::string& error)
{
    if (imagen.bitmap.Imagen() &&
        imagen.bitmap.Imagen()->Qimage().save(QString::fromStdString(fichero), "PNG"))
        return true;
    error = "cannot write " + fichero;
    return false;
}

bool Guarda_Png(const TDibIG& dib, const std::string& fichero, std::string& error)
{
    const int w = dib.Retorna_Ancho(), h = dib.Alto_Absoluto();
    TImagenIG imagen;
    if (!imagen.Crea(w, h, -1)) {
        error = "cannot make the picture";
        return false;
    }
    IDCdir dc;
    dc.ancho = w;
    dc.alto = h;
    dc.SetHDC(imagen.Retorna_HDC());
    const bool ok = dc.Pinta_Dib(TRect(0, 0, w, h), TRect(0, 0, w, h), dib, Blit_Copia);
    // Detached before either return, while the picture still exists.
    dc.SetHDC(nullptr);
    if (!ok) {
        error = "cannot draw the picture";
        return false;
    }
    return Guarda_Png(imagen, fichero, error);
}
