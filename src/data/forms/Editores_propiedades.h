#pragma once
// The editors the property grid opens over a value cell or as a dialog: the edit
// box, the text combo box (list or editable), the owner-drawn combo box of colours,
// symbols and styles, the date picker, the track bar, and the colour, font, long
// text, position and file dialogs. The editor is chosen from the field id and its
// unit kind; a finished choice goes back through the frame's write-back.
#include "base/Vectores_dg.h"
#include "data/Campos.h"

#include <QDateTime>
#include <QObject>

class QChar;
class QWidget;
class TElementoGPS;
class TFrame_Propiedades;

// Window message 5684: the take-off name of the chosen list item goes to the edit field.
constexpr unsigned Msg_Nombre_Despegue = 5684;
// The popup's "export as web page" caption of the menu texts.
constexpr int Texto_Menu_Exporta_Web = 167;

enum class TEditorCampo {
    Ninguno, Edicion, Colores, Posicion, Simbolos, Iconos_Moviles, Iconos_Tracks, Modelo_3D, Si_No, Fichero_34,
    Fichero_52, Escalas, Despegues, Fecha, Fuente, Rellenos, Estilos, Deslizador, Adjuntos, Valores, Memo, Proyeccion
};

// The editor of a field of that unit kind: typed when a key opened it; the position
// and the allowed values are asked only when the rule needs them.
TEditorCampo Editor_Campo(int id, int tipo_unidad, bool tecleado, bool con_posicion, bool con_valores);

class TEditoresPropiedades : public QObject {
public:
    explicit TEditoresPropiedades(TFrame_Propiedades& frame);
    ~TEditoresPropiedades() override;

    void Edita_Campo(int fila, bool tecleado, QChar caracter, bool foco);
    void Oculta();
    // Places the open in-place editor over its cell again.
    void Coloca();
    QWidget* Abierto() const;
    // Message 5684: the site name of the item goes to the combo box's edit field.
    void Nombre_Despegue(int indice);
    // After a take-off name was stored: offers an unknown site to the take-off sites.
    void Pregunta_Anyadir_Despegue();

    // The handlers, as the controls call them.
    void EditPropExit();
    void ComboBoxTextChange();
    void ComboBoxTextExit();
    void ComboBoxIconsChange();
    void ComboBoxIconsExit();
    void DateTimePickerChange();
    void TrackBarPropChange();

    int fila_editada = -1;
    int campo_editado = 0;
    TElementoGPS* elemento_editando = nullptr;
    VectorP<TValCampo> valores_permitidos{10, 10, true};

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Abre_Edicion(const TValCampo& valor, bool tecleado, QChar caracter, bool foco);
    void Abre_Texto(const std::vector<QString>& items, int seleccion, bool editable, const QString& texto);
    void Abre_Iconos(const struct TListaCombo& lista, int altura_item);
    void Abre_Fecha(double segundos);
    void Abre_Deslizador(double valor);
    void Edita_Fuente(TValCampo& valor);
    void Edita_Memo(TValCampo& valor);
    void Edita_Posicion(TValCampo& valor);
    void Edita_Fichero(int tipo, const TValCampo& valor);
    // The projection dialog on the field's projection (the value's object).
    void Edita_Proyeccion(const TValCampo& valor);
    void Elige_Otro_Color();
    void Muestra(QWidget* editor, int alto_extra);
    void Tras_Cambio(bool repinta);
    void Cierra(QWidget* editor);
    bool Tecla_Iconos(int tecla, const QString& texto);

    TFrame_Propiedades& f_;
    bool cerrando_ = false;
    QDateTime fecha_inicial_;
};
