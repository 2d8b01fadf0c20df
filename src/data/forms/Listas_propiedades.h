#pragma once
// The item lists of the property grid's combo boxes and the value rules of its
// editors, apart from the widgets: colour, symbol, fill-pattern and line-style
// lists, the yes/no list, and how an item, a slider position or a typed text
// becomes a field value.
#include <QString>

#include <vector>

// One item: its text and the number attached (a style index, -1 for "none").
struct TItemCombo {
    QString texto;
    int objeto = 0;
};

struct TListaCombo {
    std::vector<TItemCombo> items;
    int seleccion = -1;
};

// Colour items are "¬" followed by the colour as an unsigned decimal number.
constexpr char16_t Marca_Color = 0xAC;
QString Item_Color(uint32_t color);
bool Es_Item_Color(const QString& texto);

// The colour list of a colour field, for the value text: the field's special item
// (709, 2303, 2304, 827), the value's own colour when off the palette, the palette
// and the "more colours" item.
TListaCombo Lista_Colores(int id, const QString& valor, const std::vector<uint32_t>& paleta);
// The special item text of a colour field, empty when it has none.
QString Especial_Color(int id);
// What a colour item stores: false for the "more colours" item (the dialog opens).
bool Numero_Item_Color(const QString& texto, double& numero);

// Symbol files of a folder or a zip (any case of "zip"): the "no symbol" item, the
// recent symbols (not for a zip), then the zip's entries sorted ignoring case or the
// folder's BMP and ICO files; the current symbol selected.
TListaCombo Lista_Iconos(const QString& carpeta, const QString& valor, bool con_recientes,
                         const std::vector<QString>& recientes);
// The name of a symbol path without folder and extension.
QString Nombre_Simbolo(const QString& ruta);

// Fill-pattern and line-style names, each with its index; with the "none" item first
// (object -1). The selected item is the value truncated (plus 1 with "none").
TListaCombo Lista_Rellenos(double valor, bool con_ninguno);
TListaCombo Lista_Estilos(double valor, bool con_ninguno);
// The text of the "none" item.
QString Texto_Ninguno();

// "No" and "Yes" without "&", selected by the value truncated.
TListaCombo Lista_Si_No(double valor);

// The track bar's position (0 ... 100) as the stored opacity: below 0.15 is 0,
// above 0.85 is 1.
double Valor_Deslizador(int posicion);
// A typed number: a decimal comma counts as the point; 0 when it is none.
double Lee_Numero_Coma(const QString& texto);
// A pasted number: the decimal point only; 0 when it is none.
double Lee_Numero_Punto(const QString& texto);
// Whether a typed character is kept in the edit box of a field of that unit kind
// (kinds 20 and 21 take digits, ".", ",", "-" only).
bool Caracter_Admitido(int tipo_unidad, QChar c);
