#pragma once
// The values a script holds and its variables: TVarZarvo (a text, number or
// coordinate), TVecZarvo (an array), TBroadCastChannel (a broadcast channel's
// description), all data elements so that scripts refer to them as to any element;
// the named variables; and the conversions between value tokens and elements.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "data/Elemento_gps.h"

#include <cstdint>
#include <memory>

class TTokenCS;

// Writes the text, exactly, into the named file; false with the error text.
bool Guarda_Texto_Script(const TStringNomFitx& nombre, const DString& texto, DString& error);

// Kinds of a TVarZarvo: any kind besides these is a number.
enum : int32_t { VZ_Texto = 0, VZ_Numero = 2, VZ_Coordenada = 3 };

class TVarZarvo : public TElementoGPS {
public:
    TVarZarvo() : TElementoGPS(Tipo_Auxiliar, nullptr) {}

    // Writes the text, as it is, into the file.
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    // Extends the rectangle to the coordinate, when there is one.
    bool Calcula_Extension(TRectCoord& rect) override;
    TPuntoCoord* Retorna_Coord(int sub) override;

    // The number and its integer part, truncated toward zero (saturated to 32 bits).
    void Pon_Numero(double v);

    int32_t tipo = VZ_Texto;
    DString texto;
    int32_t entero = 0;
    double numero = 0;
    TPuntoCoord coord;
};

class TVecZarvo : public TElementoGPS {
public:
    TVecZarvo() : TElementoGPS(Tipo_Auxiliar, nullptr), elementos(100, 100) {}
    VectorP<TElementoGPS> elementos;
};

class TBroadCastChannel : public TElementoGPS {
public:
    TBroadCastChannel() : TElementoGPS(Tipo_Auxiliar, nullptr) {}
    DString Id, Name, Web;
};

// Base of the script's variables.
class TVarBase {
public:
    virtual ~TVarBase() = default;
    virtual DString Texto() const { return "!!!"; }

    DString nombre;
    DString texto;
};

// A named variable: the element it holds, destroyed with it when owned. A shared
// value (a coordinate) lives while any variable or token refers to it.
class TVarZarvoScript : public TVarBase {
public:
    TVarZarvoScript(const char* nombre, TElementoGPS* valor, bool propio);
    TVarZarvoScript(const char* nombre, std::shared_ptr<TElementoGPS> valor);
    ~TVarZarvoScript() override;
    TVarZarvoScript(const TVarZarvoScript&) = delete;
    TVarZarvoScript& operator=(const TVarZarvoScript&) = delete;

    DString Texto() const override;

    TElementoGPS* valor;
    bool propio;
    std::shared_ptr<TElementoGPS> compartido;
};

// The core's variable stack.
class TStackVars {
public:
    TStackVars() : variables(20, 20) {}
    VectorP<TVarBase> variables;
    int32_t profundidad = 0;
};

// Tokens and elements: object references "$" and the address, coordinates "C" and
// the position in degrees.
TElementoGPS& Lee_Objeto_Token(const TTokenCS& token);
TPuntoCoord Lee_Coord_Token(const TTokenCS& token);
void Pon_Coord_Token(TTokenCS& token, const TPuntoCoord& coord);
void Pon_Objeto_Token(TTokenCS& token, const TElementoGPS& elemento);
// A reference that shares the ownership of the element.
void Pon_Objeto_Token(TTokenCS& token, const std::shared_ptr<TElementoGPS>& elemento);
