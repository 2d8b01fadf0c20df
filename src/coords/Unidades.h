#pragma once
// TUnidades: the units of measure. Values are held in base units (metres, m/s,
// kelvin, radians, ...); this turns them into the unit the user chose for their
// magnitude and back, and gives abbreviations and display decimals. The user's
// choices are settings read on every call.

#include "base/Vectores_dg.h"

#include <string_view>

class DString;

using TEnumUnidades = int;
using TTipoUnidad = int;

class TUnidades {
public:
    static TEnumUnidades Retorna_Unidad_Usuario(TTipoUnidad tipo);
    // Throws the text "Error" for a code outside the table.
    static const char* Retorna_Nombre_Unidad(TEnumUnidades unidad, bool lista);
    static const char* Retorna_Nombre_Usuario(TTipoUnidad tipo);
    static double Retorna_Factor(TEnumUnidades unidad);

    static double Convierte_a_Usuario(double valor, TTipoUnidad tipo);
    static double Convierte_de_Usuario(double valor, TTipoUnidad tipo, TEnumUnidades unidad = -1);
    static double Convierte(double valor, TTipoUnidad tipo, TEnumUnidades de, TEnumUnidades a);
    static double Temperatura_a_Usuario(double kelvin);
    static double Temperatura_de_Usuario(double valor, TEnumUnidades unidad = -1);

    static TEnumUnidades Unidad_Metrica(TTipoUnidad tipo);
    static TEnumUnidades Unidad_Metrica_Usual(TTipoUnidad tipo);
    static int Decimales(TEnumUnidades unidad, TTipoUnidad tipo);
    static int Decimales_Usuario(TTipoUnidad tipo);
    static int Digitos_Enteros(TEnumUnidades unidad);
    static int Digitos_Enteros_Usuario(TTipoUnidad tipo);
    static bool Sin_Unidad(TTipoUnidad tipo);

    // Append the units offered for a kind (codes, or their names with the list flag).
    static void Lista_Unidades(TTipoUnidad tipo, Vector<TEnumUnidades>& lista);
    static void Lista_Nombres_Unidades(TTipoUnidad tipo, Vector<DString>& lista);
    static TEnumUnidades Unidad_De_Nombre(std::string_view nombre);

    // The entries of a unit choice list (the names of the units offered for a kind)
    // and the entry of the given unit (the configured one when -1) to select, -1 when
    // none is offered under that name.
    static void Llena_ComboBox(Vector<DString>& entradas, int& seleccion, TTipoUnidad tipo,
                               TEnumUnidades unidad = -1);
    // The unit of the chosen entry; with `guarda` it becomes the kind's setting when
    // it is one of the units offered for the kind.
    static TEnumUnidades Lee_ComboBox(const char* elegido, TTipoUnidad tipo, bool guarda);

    // A typed value such as "1200 ft", in the configured unit of the kind.
    static double Lee_Valor_Con_Unidad(TTipoUnidad tipo, std::string_view texto);
    // Rounds to 1, 1.5, 2, 3, 5, 7.5 or 10 times a power of ten (mode 1 only).
    static void Redondea_Escalon(double& valor, int modo, int& cifras);
};

// Distance label text: the value (metres in, the shown number out) in the configured
// distance unit, or the short-distance unit below 2.1 when short units are allowed.
void Texto_Distancia(double& valor, TEnumUnidades& unidad, DString& texto, bool unidades_cortas, int redondeo,
                     bool con_unidad);
