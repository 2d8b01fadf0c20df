/*
 * Edits one port setting of ConfigGPS. Carga copies the setting into the widgets, the combo
 * handlers keep speeds and extra fields in step with the chosen port and protocol, and Guarda_En
 * checks the choice and writes it to a TConfigPuerto of the caller's. Guarda does this directly on
 * the loaded position and then saves the port list. Combo entries carry their meaning as item
 * data, a port number or an index in the protocol list, so the code does not depend on row
 * numbers. Signal blockers and the flags cargando_ and cambiando_ keep changes made by code from
 * being handled as the user's.
 */
#include "devices/forms/Unit_frame_propiedades_comm.h"

#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "coords/forms/Listas_combo.h"
#include "devices/Lista_protocolos.h"
#include "platform/serial/Lista_puertos.h"
#include "platform/ui/Caja_mensaje.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cstring>
#include <strings.h>

namespace {

constexpr int Linea_Otro_Puerto = 52;
constexpr int Linea_Ninguno = 54;
constexpr int Linea_Nota_Datum = 55;
// The pseudo-port through which other programs send NMEA (as in the port descriptions).
constexpr int Linea_Puerto_Mailslot = 75;
constexpr int Linea_Busqueda = 100;
constexpr int Estilo_Informacion = 64;
// Item data of the entry that asks a port number.
constexpr int32_t Codigo_Otro = -1000;
// A second role beside the port number: the device path, which only entries for real devices
// carry.
constexpr int Rol_Ruta = Qt::UserRole + 1;

QString Q(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Port numbers count from 0 inside the program and from 1 on screen: 0 is shown as COM1.
QString Com(int32_t n)
{
    return QString("COM%1").arg(n + 1);
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, int x, int y, int ancho)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setGeometry(x, y, ancho, 17);
    return l;
}

QComboBox* Combo(QWidget* padre, const char* nombre, int x, int y, int ancho)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setGeometry(x, y, ancho, 24);
    return c;
}

} // namespace

TFrame_Propiedades_Comm::TFrame_Propiedades_Comm(QWidget* padre) : QWidget(padre)
{
    setObjectName("Frame_Propiedades_Comm");
    resize(440, 226);
    setMinimumSize(size());
    label_port_ = Etiqueta(this, "LabelNomPort", 8, 6, 200);
    com_ = Combo(this, "ComboBoxCOM", 8, 24, 424);
    label_prot_ = Etiqueta(this, "LabelNomProt", 8, 48, 200);
    prot_ = Combo(this, "ComboBoxProt", 8, 66, 260);
    label_vel_ = Etiqueta(this, "LabelVelocidad", 280, 48, 150);
    bauds_ = Combo(this, "ComboBoxBauds", 280, 66, 152);
    comentario_ = Etiqueta(this, "LabelComentario", 8, 92, 424);
    extras_ = new QWidget(this);
    extras_->setObjectName("PanelExtras");
    extras_->setGeometry(0, 108, 440, 72);
    label_datum_ = Etiqueta(extras_, "LabelDatumGPS", 8, 4, 260);
    datum_ = Combo(extras_, "ComboBoxDatumGPS", 8, 22, 260);
    label_vertical_ = Etiqueta(extras_, "LabelDatumVertical", 280, 4, 150);
    vertical_ = new QLineEdit(extras_);
    vertical_->setObjectName("EditDatumVertical");
    vertical_->setGeometry(280, 22, 80, 24);
    elipsoidal_ = new QCheckBox(extras_);
    elipsoidal_->setObjectName("CheckBoxElipsoidal");
    elipsoidal_->setGeometry(8, 48, 300, 22);
    extras2_ = new QWidget(this);
    extras2_->setObjectName("PanelExtras2");
    extras2_->setGeometry(0, 180, 440, 46);
    label_aux_in_ = Etiqueta(extras2_, "LabelPuertoInAux", 8, 4, 200);
    aux_in_ = Combo(extras2_, "ComboBoxComInAux", 8, 22, 208);
    label_aux_out_ = Etiqueta(extras2_, "LabelPuertoOutAux", 224, 4, 200);
    aux_out_ = Combo(extras2_, "ComboBoxComOutAux", 224, 22, 208);
    connect(com_, &QComboBox::currentIndexChanged, this, [this] { ComboBoxCOMChange(); });
    connect(prot_, &QComboBox::currentIndexChanged, this, [this] { ComboBoxProtChange(); });
    connect(datum_, &QComboBox::currentIndexChanged, this, [this] { ComboBoxDatumGPSChange(); });
}

void TFrame_Propiedades_Comm::Carga(int indice)
{
    // Stays true until the end of the load, so the change handlers return at once while the
    // widgets are being filled.
    cargando_ = true;
    indice_ = indice;
    ConfigGPS->Enviar_Pos_Animacion = 0;
    // Ports and protocols are refreshed before the combos are filled from them below.
    Lista_Puertos_COMM().Actualiza();
    Lista_Protocolos().Inicializa();
    const TConfigPuerto c = Config_Puerto(indice);
    puerto_ = c.Puerto;
    baudios_ = c.Baudios;
    Llena_Puertos(*com_, true, c.Puerto, false, c.Ruta_Dispositivo.c_str());
    {
        const QSignalBlocker b(prot_);
        prot_->clear();
        TListaProtocolos& lista = Lista_Protocolos();
        const int por_nombre = c.Nombre_Protocolo.Es_Vacia() ? -1 : lista.Busca_Protocolo(c.Nombre_Protocolo.c_str());
        // The stored name wins over the stored index, so a setting still finds its protocol if the
        // list order changes. With index 4 saved and the name now found at 6, entry 6 is chosen;
        // the index serves only when the name is empty or unknown.
        const int elegido = por_nombre >= 0 ? por_nombre : c.Protocolo;
        for (int i = 0; i < lista.Num(); i++) {
            TProtocolo* p = lista.Protocolo(i);
            if (!p->Visible_en_Opciones()) continue;
            // The item data is the index in the whole protocol list; hidden protocols are skipped,
            // so the row can be lower.
            prot_->addItem(Q(p->Nombre().c_str()), i);
            if (i == elegido) prot_->setCurrentIndex(prot_->count() - 1);
        }
    }
    // Needs the port and the protocol already selected, since it reads both combos; true asks for
    // the saved speed.
    Llena_Baudios(true);
    extras_->show();
    extras2_->show();
    {
        const QSignalBlocker b(datum_);
        Llena_Combo_Datums(*datum_, c.Datum_GPS);
    }
    Llena_Puertos(*aux_in_, true, c.Puerto_Aux_Entrada, true);
    Llena_Puertos(*aux_out_, true, c.Puerto_Aux_Salida, true);
    vertical_->setText(QString::number(c.Ajuste_Vertical, 'f', 1));
    elipsoidal_->setChecked(c.Altura_Elipsoidal);
    Muestra_Extras();
    label_port_->setText(Q(IdiomaOpciones.Texto(5)));
    label_prot_->setText(Q(IdiomaOpciones.Texto(2)));
    label_vel_->setText(Q(IdiomaOpciones.Texto(42)));
    label_datum_->setText(Q(IdiomaOpciones.Texto(105)));
    elipsoidal_->setText(Q(IdiomaOpciones.Texto(103)));
    label_vertical_->setText("Vertical Adjust");
    label_aux_in_->setText("Aux In Port");
    label_aux_out_->setText("Aux Out Port");
    setWindowTitle(Q(IdiomaOpciones.Texto(29)).remove('&'));
    cargando_ = false;
}

// Fills a port combo, or with rellena false keeps its entries, and then selects the given port.
// The signals are blocked throughout, so the caller must update whatever depends on the port.
void TFrame_Propiedades_Comm::Llena_Puertos(QComboBox& combo, bool rellena, int32_t puerto, bool con_ninguno,
                                            const char* ruta)
{
    const QSignalBlocker b(&combo);
    if (rellena) {
        combo.clear();
        // Only the auxiliary ports are filled with this entry; the main port must be a real
        // choice.
        if (con_ninguno) combo.addItem(Q(IdiomaComm.Texto(Linea_Ninguno)), Puerto_Ninguno);
        combo.addItem(Q(IdiomaGPS.Texto(Linea_Busqueda)), Puerto_Auto);
        for (const TDescPuertoSerie& p : Lista_Puertos_COMM().Puertos()) {
            QString texto = Com(p.Numero) + "  " + QString::fromStdString(p.Ruta());
            if (!p.Descripcion.empty()) texto += "  " + QString::fromStdString(p.Descripcion);
            combo.addItem(texto, p.Numero);
            combo.setItemData(combo.count() - 1, QString::fromStdString(p.Ruta()), Rol_Ruta);
        }
        // A device of the settings that is not listed (a link made by hand, a
        // pseudo-terminal) keeps its own entry.
        if (ruta && *ruta && Lista_Puertos_COMM().Numero(ruta) < 0) {
            combo.addItem(Com(puerto) + "  " + Q(ruta), puerto);
            combo.setItemData(combo.count() - 1, Q(ruta), Rol_Ruta);
        }
        const int32_t extra = int32_t(ConfigGPS->Puertos.Num_Puerto_Extra.Valor());
        // The port number typed by the user gets an entry of its own unless a listed device
        // already has that number.
        if (extra >= 0 && Lista_Puertos_COMM().Ruta(extra).empty()) combo.addItem(Com(extra), extra);
        combo.addItem(Q(IdiomaComm.Texto(Linea_Puerto_Mailslot)), Puerto_Mailslot);
        combo.addItem("USB", Puerto_USB);
        combo.addItem(Q(IdiomaComm.Texto(Linea_Otro_Puerto)), Codigo_Otro);
    }
    // The path is tried first and the number only if no path matches. If a listed device and the
    // saved, unlisted one both have number 2, the number alone would pick the listed one, which
    // comes first.
    int elegida = -1;
    for (int i = 0; i < combo.count() && elegida < 0; i++) {
        const QString r = combo.itemData(i, Rol_Ruta).toString();
        if (ruta && *ruta && !r.isEmpty() && r == Q(ruta)) elegida = i;
    }
    for (int i = 0; i < combo.count() && elegida < 0; i++)
        if (combo.itemData(i).toInt() == puerto) elegida = i;
    // When nothing matches, elegida is still -1 and the combo is left without a selection.
    combo.setCurrentIndex(elegida);
}

// Both an empty selection and the entry that asks for a number come back as Puerto_Ninguno, so
// Codigo_Otro never reaches a setting.
int32_t TFrame_Propiedades_Comm::Puerto_De_Combo(const QComboBox& combo)
{
    if (combo.currentIndex() < 0) return Puerto_Ninguno;
    const int32_t codigo = combo.currentData().toInt();
    return codigo == Codigo_Otro ? Puerto_Ninguno : codigo;
}

int TFrame_Propiedades_Comm::Protocolo_Elegido() const
{
    return prot_->currentIndex() < 0 ? -1 : prot_->currentData().toInt();
}

// Rebuilds the speeds for the current protocol. The combo and the comment are cleared first, so
// they stay empty for USB, where the speed is also hidden, or when there is no protocol.
void TFrame_Propiedades_Comm::Llena_Baudios(bool de_carga)
{
    const QSignalBlocker b(bauds_);
    comentario_->clear();
    bauds_->clear();
    const bool usb = com_->currentIndex() >= 0 && com_->currentData().toInt() == Puerto_USB;
    bauds_->setVisible(!usb);
    label_vel_->setVisible(!usb);
    TProtocolo* p = Lista_Protocolos().Protocolo(Protocolo_Elegido());
    if (!p || usb) return;
    Vector<int32_t> lista(10, 10);
    int32_t defecto = -1;
    DString comentario;
    p->Lista_Baudios(lista, defecto, comentario);
    // The saved speed counts only while loading. With 9600 saved and a protocol default of 4800, a
    // load asks for 9600, but a later change of port or protocol asks for the default of the
    // protocol then selected. A negative saved speed means none.
    const int32_t querido = de_carga && baudios_ >= 0 ? baudios_ : defecto;
    for (int i = 0; i < lista.Num(); i++) {
        bauds_->addItem(QString::number(lista.Elem(i)));
        if (lista.Elem(i) == querido) bauds_->setCurrentIndex(i);
    }
    if (bauds_->currentIndex() < 0)
        for (int i = 0; i < lista.Num(); i++)
            if (lista.Elem(i) == defecto) bauds_->setCurrentIndex(i);
    comentario_->setText(Q(comentario.c_str()));
}

void TFrame_Propiedades_Comm::Muestra_Extras()
{
    // Both start as false, so without a protocol the datum and the ellipsoidal height are hidden.
    bool datum = false, elipsoidal = false;
    if (TProtocolo* p = Lista_Protocolos().Protocolo(Protocolo_Elegido())) p->Extras_Puerto(datum, elipsoidal);
    label_datum_->setVisible(datum);
    datum_->setVisible(datum);
    elipsoidal_->setVisible(elipsoidal);
}

void TFrame_Propiedades_Comm::ComboBoxProtChange()
{
    if (cargando_) return;
    Llena_Baudios(false);
    Muestra_Extras();
}

// Asks for a port number and keeps it as the extra port, which Llena_Puertos then lists. "COM12"
// and "12" both give 12 and are stored as 11. A false result leaves puerto_ and the extra port
// unchanged.
bool TFrame_Propiedades_Comm::Pide_Puerto()
{
    DString respuesta;
    if (!Pregunta_Texto("Introduce the new serial port number", IdiomaGPS.Texto(1), respuesta, nullptr, false, false,
                        false))
        return false;
    respuesta.Quita_Espacios();
    const char* t = respuesta.c_str();
    if (::strncasecmp(t, "com", 3) == 0) t += 3;
    char* fin = nullptr;
    const long n = std::strtol(t, &fin, 10);
    // Rejects text without digits, anything after the number such as "12x", and numbers outside 1
    // to 256.
    if (fin == t || *fin || n < 1 || n > 256) return false;
    // A number that already belongs to a listed device is refused, since the combo has an entry
    // for it.
    if (!Lista_Puertos_COMM().Ruta(int32_t(n - 1)).empty()) return false;
    ConfigGPS->Puertos.Num_Puerto_Extra = int32_t(n - 1);
    puerto_ = int32_t(n - 1);
    return true;
}

void TFrame_Propiedades_Comm::ComboBoxCOMChange()
{
    // cambiando_ stops the handler from entering itself while the question is open or the combo is
    // being refilled.
    if (cambiando_ || cargando_) return;
    cambiando_ = true;
    if (com_->currentData().toInt() == Codigo_Otro) {
        const bool nuevo = Pide_Puerto();
        // After a valid answer the list is rebuilt to include the new port. Otherwise the entries
        // stay and the selection goes back to puerto_, so the combo does not rest on the asking
        // entry.
        Llena_Puertos(*com_, nuevo, puerto_, false);
    }
    Llena_Baudios(false);
    cambiando_ = false;
}

void TFrame_Propiedades_Comm::ComboBoxDatumGPSChange()
{
    // The note is meant for a change by the user, not for the datum set by Carga.
    if (cargando_) return;
    ui::Caja_Mensaje(IdiomaComm.Texto(Linea_Nota_Datum), IdiomaGPS.Texto(1), Estilo_Informacion, this);
}

// Port and protocol are checked before the first write, so a false result leaves c as it was.
bool TFrame_Propiedades_Comm::Guarda_En(TConfigPuerto& c)
{
    const int32_t puerto = Puerto_De_Combo(*com_);
    if (puerto == Puerto_Ninguno) return false;
    const int protocolo = Protocolo_Elegido();
    if (puerto == -1 || protocolo < 0) return false;
    c.Puerto = puerto;
    // Entries without a device path, such as USB or the automatic search, store an empty one,
    // which clears the path of an earlier device.
    c.Ruta_Dispositivo = com_->currentData(Rol_Ruta).toString().toUtf8().constData();
    c.Protocolo = protocolo;
    // The name is stored beside the index because Carga looks the protocol up by name first.
    c.Nombre_Protocolo = prot_->currentText().toUtf8().constData();
    // With USB the combo is empty and -1 is stored, which Llena_Baudios later takes as no saved
    // speed.
    c.Baudios = bauds_->currentIndex() < 0 ? -1 : bauds_->currentText().toInt();
    // isVisibleTo asks whether the panel would show if this frame did. A plain isVisible would be
    // false in a dialog that is loaded but not shown, and the extras would be lost.
    if (extras_->isVisibleTo(this)) {
        const int d = Lee_Combo_Datums(*datum_);
        // A negative result means no datum was read, and the stored one is kept.
        if (d >= 0) c.Datum_GPS = d;
        c.Ajuste_Vertical = vertical_->text().replace(',', '.').toDouble();
        c.Altura_Elipsoidal = elipsoidal_->isChecked();
        c.Puerto_Aux_Entrada = Puerto_De_Combo(*aux_in_);
        c.Puerto_Aux_Salida = Puerto_De_Combo(*aux_out_);
    }
    return true;
}

bool TFrame_Propiedades_Comm::Guarda()
{
    TConfigPuertos& puertos = ConfigGPS->Puertos;
    // The position may have no setting, so it is checked before Puerto is asked for it; the
    // setting is then changed in place.
    if (!puertos.Existe(indice_) || !Guarda_En(puertos.Puerto(indice_))) return false;
    puertos.Guarda();
    return true;
}

// Leaves one blank entry in each main combo, with signals blocked so that no handler runs on it.
// Carga must fill the combos again before the frame is used for editing.
void TFrame_Propiedades_Comm::Vacia()
{
    for (QComboBox* c : {com_, prot_, bauds_}) {
        const QSignalBlocker b(c);
        c->clear();
        c->addItem("");
        c->setCurrentIndex(0);
    }
    comentario_->clear();
}

// Covers only the port, protocol and speed fields; the extra panels keep their state.
void TFrame_Propiedades_Comm::Habilita(bool habilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{com_, prot_, bauds_, label_port_, label_prot_, label_vel_})
        w->setEnabled(habilita);
    comentario_->setVisible(habilita);
}
