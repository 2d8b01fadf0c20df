#pragma once
// TGarminIcons: the one table that translates the program's symbol names into the
// symbol numbers and codes of devices and exchange formats (Garmin symbol numbers,
// D103 codes, OziExplorer numbers, MLR and Magellan codes) and from the alternative
// names that Garmin text exports and KML files use. Every lookup scans the rows in
// order and takes the first that matches, so the order settles every tie. The table
// is fixed at build time: any thread may read it.

#include "base/Dstring.h"

#include <cstdint>

struct TGarminIcon {
    int32_t id;   // Garmin symbol number, -1 for rows of MLR or Magellan codes only
    int32_t ozi;  // OziExplorer symbol number, -1 none
    int32_t mlr;  // character of the MLR code, -1 none
    int32_t d103; // D103 code 0 to 15, -1 none
    const char* alternativo;
    const char* nombre;
    const char* magellan; // null: none
};

class TGarminIcons {
public:
    static int Num();
    static const TGarminIcon& Fila(int i);

    // Names compare ignoring case, except the Magellan code, which compares exactly.
    static DString Nombre_Por_Id(int id);                                  // "_garminID" + id when none
    static int Id_Por_Nombre(const char* nombre);                          // 18 when none
    static int Codigo_D103_Por_Nombre(const char* nombre);                 // 0 when none
    static DString Nombre_Por_Codigo_D103(int codigo);                     // empty when none
    static DString Nombre_Por_Codigo_Ozi(int numero);                      // empty when none
    static DString Nombre_Por_Nombre_Alternativo(const char* alternativo); // the text itself when none
    // -1 for a row without MLR code; "5" for a name no row holds.
    static int Codigo_MLR_Por_Nombre(const char* nombre);
    static DString Nombre_Por_Codigo_MLR(int codigo);              // the code's character when none
    static DString Codigo_Magellan_Por_Nombre(const char* nombre); // "ai" when none
    static DString Nombre_Por_Codigo_Magellan(const char* codigo); // empty when none
};
