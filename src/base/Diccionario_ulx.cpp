/*
 * Splits a text into lines and keeps the "key=value" ones as items. Lee_Fichero loads a whole file
 * and hands its text to the same parser. Lookups then scan the items from the first, comparing
 * keys exactly.
 */
#include "base/Diccionario_ulx.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"

#include <cstring>
#include <memory>

void TDiccionarioULX::Lee_De_Texto(const char* text, const char* separators)
{
    Vacia();
    // Leading separators would otherwise stay at the start of the first line.
    while (*text && std::strchr(separators, *text)) text++;
    Vector<DString> lines(100, 100);
    DString(text).Separa(separators, lines, -1, false);
    for (int i = lines.Primero(); i < lines.Primero() + lines.Num(); i++) {
        if (!lines.Existe(i)) continue;
        auto item = std::make_unique<TItemDicc>();
        if (!lines[i].Separa_Clave_Valor(item->Clave, item->Valor)) continue;
        item->Clave.Quita_Espacios_Tabs();
        // The list takes the item over; one that is left out is freed by its unique_ptr.
        if (!item->Clave.Es_Vacia()) Inserta(item.release(), -1);
    }
}

bool TDiccionarioULX::Lee_Fichero(const char* path, DString& error)
{
    TFicheroULX file;
    DString text;
    if (!file.Abre(path, FITX_ULX_LECTURA | FITX_ULX_TEXTO) || !file.Lee_Todo(text)) {
        // Items already held stay, since Lee_De_Texto, which empties the list, is not reached.
        error = IdiomaGPS.Error_Abrir(path);
        return false;
    }
    Lee_De_Texto(text);
    return true;
}

bool TDiccionarioULX::Busca(const char* key, DString& value) const
{
    for (int i = Primero(); i < Primero() + Num(); i++)
        if (Existe(i) && Elem(i).Clave.Compara(key) == 0) {
            value = Elem(i).Valor;
            return true;
        }
    return false;
}

DString TDiccionarioULX::Valor(const char* key) const
{
    // Stays empty when the key is missing, so only Busca tells a missing key from an empty value.
    DString value;
    Busca(key, value);
    return value;
}

void TDiccionarioULX::Limpia_Valores()
{
    for (int i = Primero(); i < Primero() + Num(); i++)
        if (Existe(i)) Elem(i).Valor.Quita_Espacios_Tabs();
}
