#pragma once
// TPuntVol: one point of a track or flight, with its position, UTC time, altitudes,
// logger sensor values, accumulated distance, segment-break flag and the optional
// parts only some points carry (extra field values, the data of a segment that
// begins here, attached files). It reads and writes the single-point lines of the
// own track file. TCamposPuntVol lays a track's extra point fields out in columns
// of the IGC B record (the I record).

#include "base/Matrix3.h"
#include "base/Temps.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "data/Elemento_gps.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TContenedor;
class TProyeccion;
enum class Motivo_Aviso;
class TDatosExtraCampos;
struct TExtensionIGC;

// Absent values of a point are out-of-range numbers.
constexpr float Altitud_Nueva = -9000.0f;   // a new point's altitudes
constexpr float Altitud_Ausente = -999.0f;  // altitudes at or below are absent
constexpr float Altitud_Fichero_Sin = -9999.0f; // written for a point without altitudes
constexpr float Vario_Ausente = -1000.0f;
constexpr int Pantalla_Fuera = -10000;

// Validity bits of a point: 0-4 fix quality, 5 selected on the map.
enum : uint8_t { Validez_Posicion = 0x01, Validez_Seleccion = 0x20 };

// The drawing data of a track segment that begins at a point.
class TDatosTramoTrack {
public:
    TDatosTramoTrack() = default;
    ~TDatosTramoTrack();
    TDatosTramoTrack(const TDatosTramoTrack&) = delete;
    TDatosTramoTrack& operator=(const TDatosTramoTrack&) = delete;

    // Colour, name, widths and style of the other; its attachments merged into own.
    void Copia(const TDatosTramoTrack& otro, TElementoGPS* propietario);
    // Whether anything in it differs from a new record.
    bool Presente() const;

    uint32_t Color = 0xFFFFFFFFu; // -1 = none
    DString Nombre;
    int16_t Ancho_Linea = -1;       // pixels, used when above 0
    float Ancho_Linea_Metros = -1.0f; // metres, used when above 0
    int16_t Estilo_Linea = -1;       // pen style, used when 0 or more
    TContenedor* Adjuntos = nullptr; // owned
};

// One extra point field and its columns (1-based, both included) in a B record.
struct TCampoPuntVol {
    int32_t Id_Campo = -1;
    int32_t Columna_Inicio = 0;
    int32_t Columna_Fin = 0;
    // The first column in the I record the table was read from (0 for a field added
    // since): the points' B-record text as read holds the field there.
    int32_t Columna_Leida = 0;
    // The code the I record gave, empty for a field the program added.
    char Codigo[4] = {};

    int Ancho() const { return Columna_Fin - Columna_Inicio + 1; }
    // The code's units: the one read, else the one the program writes for the field.
    const TExtensionIGC* Extension() const;
    // The value in a B record, in the internal unit; 0 when the record is short.
    double Lee_Valor(const char* registro_b) const;
    // The value of the field's columns as text, in the internal unit.
    double Valor_Texto(std::string_view texto) const;
    // The text of a value in the file's unit and decimals, as wide as the columns
    // (a field of no known field id holds zeros).
    std::string Texto_Valor(double valor) const;
    // Writes the text into its columns of the record.
    void Escribe_Texto(std::string_view texto, DString& registro) const;
    void Escribe_Valor(double valor, DString& registro) const { Escribe_Texto(Texto_Valor(valor), registro); }
};

// The extra point fields of a track with their B-record columns.
class TCamposPuntVol : public VectorP<TCampoPuntVol> {
public:
    TCamposPuntVol() : VectorP<TCampoPuntVol>(10, 10, true) {}

    // The index of the field, added after the last one with the width; a negative
    // width is answered as it is, except for the distance (id 14, width 8).
    int Anyadir_Campo_IGC(int32_t id, int ancho);
    void Quita_Campo(int indice);
    int Busca_Campo(int32_t id) const;
    // An "LXQM FIELD:" line registers its field, whose id is appended to the list.
    void Anyadir_Campo_Linea(const char* linea, Vector<int32_t>* lista);
    // Empties the table and reads an I record; ">NN" groups name the named extra
    // field at index NN of the list.
    void Lee_Registro_I(const char* texto, const Vector<int32_t>* lista);
    // The definition lines of the named extra fields (each + CR LF), then the I record.
    void Escribe_Registro_I(DString& texto) const;
    // The definition lines alone, and the I record alone.
    void Lineas_Campos_Con_Nombre(Vector<DString>& lineas) const;
    void Registro_I_Solo(DString& texto) const;
    // The table still has the fields, columns and codes of that I record.
    bool Sigue_Registro_I(const DString& registro) const;
    void Copia(const TCamposPuntVol& otro);

    // Tells the I record the table was read from (0 when none): the points read
    // with this table keep their B-record text under it.
    uint32_t Formato = 0;
};

// The values only some points carry: logger sensors (acceleration in g, heart rate,
// engine RPM, temperature in °C), a few reserved values and the extra field values.
// A point keeps them apart, made when one of them first takes a value other than
// its default, so that a plain point does not pay for them.
struct TValoresRaros {
    TDatosExtraCampos* Extra_Campos = nullptr; // owned by the point
    vector3D Aceleracion{0, 0, 0};
    float Valor_Reservado = -1.0f;
    float RPM = -1.0f;
    float Temperatura = -1.0f;
    float Distancia_30 = -1.0f;
    float Valor_190 = -1.0f;
    int32_t Indice_29 = -1;
    int16_t Pulso = 0;
    // The IGC B record's text from column 36 as read, under the I record that
    // `Formato_IGC` tells, so that values the program does not hold or the user did
    // not change are written back as they were.
    uint32_t Formato_IGC = 0;
    std::string Extension_IGC;
    // Another logger's L records that followed the point's B record, each with CR LF.
    std::string Registros_L;
};

// The projected position a point keeps: two plain numbers, where a vector2D would
// add its table pointer to every point.
struct TXYPunto {
    double x = 0, y = 0;
    TXYPunto() = default;
    TXYPunto(const vector2D& v) : x(v.x), y(v.y) {}
    operator vector2D() const { return {x, y}; }
};

class TPuntVol : public TElementoGPS {
public:
    explicit TPuntVol(TElementoGPS* track = nullptr);
    TPuntVol(TElementoGPS* track, const TPuntVol& otro);
    // Copies, for the point vector's block storage.
    TPuntVol(const TPuntVol& otro);
    TPuntVol& operator=(const TPuntVol& otro);
    ~TPuntVol() override;

    // Every field of the other; optional parts deep-copied or deleted.
    void Copia(const TPuntVol& otro);

    // 0 without altitudes; else the one present, or by "Altitude_Mode_Baro_GPS"
    // the barometric (0) or the GPS one.
    double Retorna_Altitud() const;
    void Pon_Altitudes(double valor);
    bool Tiene_Altitudes() const { return Altitud_GPS > Altitud_Ausente || Altitud_Baro > Altitud_Ausente; }

    // --- Lines of the own track file ---
    // The point line, then the segment line and attachment lines when present.
    bool Escribe_Linea_TRK(DString& texto, int sistema) const;
    // False for a short line, a position that is no number or off the globe, or a
    // date or time that does not exist; the reason in `motivo` when asked.
    bool Lee_Linea_TRK(const char* texto, int sistema, Motivo_Aviso* motivo = nullptr);
    bool Lee_Linea_Tramo(const char* texto);
    bool Lee_Adjunto(const char* texto, TElementoGPS* propietario, bool tramo);

    // --- IGC records and OziExplorer lines (Punt_vol_igc.cpp) ---
    // A B record; the running date-time gives the date and becomes the point's time.
    // False for a record of 34 characters or fewer, a wrong hemisphere letter or a
    // position that does not convert.
    bool Lee_Registro_B(const char* linea, TTemps& fecha, const TCamposPuntVol& campos);
    // The point's records: a date record when the day changes, the B record and the
    // point's own L records; the running date-time moves on to the point.
    bool Guarda_IGC(DString& texto, const TCamposPuntVol& campos, TTemps& fecha, DString& error) const;
    // The break flag and segment data of an own "LXQM     TRX" record.
    bool Lee_Extras_IGC(const char* linea);
    // Version 10 is a version 1.0 file (positions only). A position that is no number
    // or off the globe sets `fuera` when asked.
    bool Lee_Linea_PLT(const char* linea, bool pies, int datum, int version, bool* fuera = nullptr);
    void Escribe_Linea_PLT(DString& texto) const;
    // An extra point field's value in the unit B records convert from; false when
    // the point has none.
    bool Valor_Campo_IGC(int32_t id, double& valor) const;
    void Pon_Valor_Campo_IGC(int32_t id, double valor);
    // The B-record text from column 36 as read under the I record `formato` tells;
    // empty when it was read under another one, or not read.
    std::string_view Extension_IGC(uint32_t formato) const;
    void Pon_Extension_IGC(std::string_view texto, uint32_t formato);
    const std::string& Registros_L_IGC() const { return Raros().Registros_L; }
    void Anyade_Registro_L_IGC(std::string_view linea);

    // --- Other operations ---
    bool Desplaza(const vector3D& desplazamiento, double d_gps, double d_baro, double d_segundos);
    void Pon_Posicion_Ficticia();
    char Letra_Validez(double altitud) const;
    void Pon_Letra_Validez(char letra);
    // The marker (attachment of kind 3): removed when both texts are empty.
    void Pon_Icono(const char* fichero_simbolo, const char* nombre);
    void Pon_Icono_Simbolo(const char* simbolo, const char* nombre);
    // The mark's symbol file and text; false when the point has no mark.
    bool Icono(DString& fichero_simbolo, DString& nombre) const;
    bool Tiene_Adjuntos() const { return Adjuntos || Datos_Tramo; }
    bool Posicion_Valida() const { return Posicion.Grados_Validos(); }
    bool Valido() const { return Flags_Validez & Validez_Posicion; }
    // The segment data, created when missing.
    TDatosTramoTrack& Tramo();
    // The projected position by the projection; false, and the position kept,
    // when the point does not convert.
    bool Proyecta(const TProyeccion& proyeccion);

    // --- Element operations ---
    // Mode bit 1: a red disc; bit 0: rings around a point with attachments, else squares.
    void Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones) override;
    // The marker's description, else the name of any point.
    void Retorna_Nombre(DString& texto) override;
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    // Fields the point does not hold are asked of its extra values, then of its track.
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    bool Copia_En(int tipo, TElementoGPS* destino) override;
    // The attachments but the marker.
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override;
    bool Asigna_Val_Campo(int id, const TValCampo& valor, DString& error) override;
    bool Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores) override;
    int Modos_Arrastre(int modo) override;
    TPuntoCoord* Retorna_Coord(int sub) override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

    // The sensor values kept apart (their defaults when the point has none).
    const vector3D& Aceleracion() const { return Raros().Aceleracion; }
    int16_t Pulso() const { return Raros().Pulso; }
    float RPM() const { return Raros().RPM; }
    float Temperatura() const { return Raros().Temperatura; }
    float Distancia_30() const { return Raros().Distancia_30; }
    int32_t Indice_29() const { return Raros().Indice_29; }
    void Pon_Aceleracion(const vector3D& a);
    // Component 0, 1 or 2: x, y or z.
    void Pon_Componente_Aceleracion(int componente, double valor);
    void Pon_Pulso(int16_t pulso);
    void Pon_RPM(float rpm);
    void Pon_Temperatura(float temperatura);
    bool Tiene_Valores_Raros() const { return raros_ != nullptr; }
    // The extra field values, null when none; made when missing.
    TDatosExtraCampos* Extra_Campos() const { return raros_ ? raros_->Extra_Campos : nullptr; }
    TDatosExtraCampos& Crea_Extra_Campos();

    // Small members first: they fill the end of the base's storage.
    uint8_t Conectado = 1;
    uint8_t Flags_Validez = 255;
    char Letra_Validez_Leida = 0;
    int8_t Satelites = -1;
    TPuntoCoord Posicion;
    TTempsUTC Hora;
    float Altitud_GPS = Altitud_Nueva;
    float Altitud_Baro = Altitud_Nueva;
    float Altitud_Suelo = -1.0f;
    float Velocidad = 0;
    float Velocidad_Aire = 0;
    float Velocidad_Viento = 0;
    int32_t Direccion_Viento = 0;
    float Vario = Vario_Ausente;
    float Rumbo = -1.0f;
    float Distancia = -1.0f;
    int32_t Pantalla[2] = {0, 0};
    TXYPunto Posicion_Proy;
    TContenedor* Adjuntos = nullptr;           // owned
    TDatosTramoTrack* Datos_Tramo = nullptr;   // owned

    // The value of a field the point holds itself: false for any other field;
    // `respuesta` is then the answer of the field value.
    bool Valor_Propio(int id, TValCampo& valor, bool unidades_base, bool con_unidad, bool& respuesta);

private:
    const TValoresRaros& Raros() const;
    // The values kept apart, made when missing; not made for a default value.
    template <class T> void Pon_Raro(T TValoresRaros::*campo, const T& valor);
    void Borra_Partes();
    // The marker attachment, null when none.
    class TFitxCont* Marcador() const;

    std::unique_ptr<TValoresRaros> raros_;
};
