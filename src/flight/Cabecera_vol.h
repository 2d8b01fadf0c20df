#pragma once
// TCabeceraVol: one flight of the logbook: the values that the logbook shows of a
// flight (take-off, duration, site, statistics, pilot and glider, contest distance)
// and a reduced track of at most 20 points, filled from a track and kept in a
// database row, a flight-book record or an XML element.

#include "base/Temps.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "data/Elemento_gps.h"

class TAvisosLectura;
class TBasedatosLogbook;
class TEscritorXML;
class TFicheroULX;
class TItemXML;
class TPuntVol;
class TVolGPS;


class TCabeceraVol : public TElementoGPS {
public:
    explicit TCabeceraVol(TElementoGPS* padre);
    ~TCabeceraVol() override;

    // Fills the flight from a track; an id of 0 or more becomes its id.
    void Rellena_De_Track(TVolGPS& track, int id, const char* movil, const TTemps* dia_movil);
    // The track's name becomes the logbook name "FBK:" + path + "|" + id.
    void Pon_Nombre_Track(TVolGPS& track, const char* ruta) const;
    // The flight's span overlaps [t0, t1], ends included: a track's local start and
    // end in seconds since 1970.
    bool Solapa(double t0, double t1) const;
    void Lee_Registro(TBasedatosLogbook& base);
    // The measured values as a flight can have them, whatever form they were read
    // from: one that is no number or out of range reads as 0, with a warning that
    // names the flight and the value.
    void Limita_Valores(TAvisosLectura& avisos);
    // False with the database's text when the row was not posted.
    bool Graba_Registro(TBasedatosLogbook& base, DString& error);
    // The reduced track as IGC B records, and back (the latter sets the optimised
    // distance to its length).
    void Texto_Reducido(DString& texto) const;
    void Lee_Reducido(const char* texto);
    // The reduced track read from its row is parsed when first needed.
    void Asegura_Reducido() const;
    int Num_Puntos_Reducido() const
    {
        Asegura_Reducido();
        return Num_Reducido;
    }
    void Texto_Campos(DString& texto, const TCampos& campos, const char* separador);
    // The stored values hold what no flight does: a highest speed above 1000 m/s or
    // far above the mean speed, as a speed read in a wrong unit gave.
    bool Valores_Imposibles() const;
    void Marca_Sin_Track() { Sin_Track = true; }
    int Fin_Datos() const { return Posicion_Datos + Longitud_Datos; }
    // A flight-book record of that index version (1, 2 or 3); version 3 is written.
    // Lee_FBK is false when the record runs past the end of the file.
    bool Lee_FBK(TFicheroULX& f, int version);
    void Graba_FBK(TFicheroULX& f) const;
    void Escribe_XML(TEscritorXML& xml) const;
    bool Lee_XML(TItemXML& trk, DString& error);
    // Screen distance test of the reduced track.
    bool Cerca_De_Punto(IDCcoord& dc, int tolerancia, const TPointIG& punto);
    void Pinta_Reducido(IDCcoord& dc, bool seleccionado);
    TDifTemps Duracion_Vuelo() const { return TDifTemps(Duracion); }

    // --- Element operations ---
    void Retorna_Nombre(DString& texto) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override;
    // Copied while its track is open: the copy takes that track.
    int Comandas_Extra() override { return Track_Abierto ? 1 : 0; }

    TVolGPS* Track_Abierto = nullptr; // not owned
    int Id = 0;
    int Posicion_Datos = 0;
    int Longitud_Datos = 0;
    bool Tiene_Fichero_Servidor = false;
    int Numero_Vuelo = 0;
    TTempsLocal Hora_Despegue;
    double Duracion = 0;
    double Tiempo_Acumulado = 0;
    double Tiempo_Parado = 0;
    DString Sitio;
    DString Comentario;
    int Desnivel_Despegue_Aterrizaje = 0;
    int Desnivel_Max_Min = 0;
    int Ascension_Acumulada = 0;
    int Ganancia_Maxima = 0;
    int Altura_Maxima = 0;
    int Altura_Minima = 0;
    double Vario_Maximo = 0;
    double Vario_Minimo = 0;
    double Distancia_Lineal = 0;
    double Distancia_Optimizada = 0;
    double Distancia_Total = 0;
    double Velocidad_Maxima = 0;
    double Velocidad_Media = 0;
    TPuntoCoord Posicion_Despegue;
    DString Pasajero;
    int Num_Reducido = 0;
    VectorP<TPuntVol> Reducido;
    DString Piloto;
    DString Tipo_Ala;
    DString Id_Ala;
    TTempsLocal Fecha_Entrada;
    double Puntos_Olc = 0;
    bool Necesita_Revision = false;
    DString Id_Movil;
    DString Url_Servidor;
    DString Nombre_Corto;
    int Categoria = 0;
    bool Sin_Track = false;

private:
    mutable DString reducido_pendiente_;
    mutable bool pendiente_ = false;
};
