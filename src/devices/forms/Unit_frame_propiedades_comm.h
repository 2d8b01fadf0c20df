#pragma once
// TFrame_Propiedades_Comm: the settings of one GPS port: the port (the listed
// serial ports with their device and description, the scan of all ports, the
// moving-map pseudo-port, Garmin USB or a port number typed in), the protocol of
// the registry, the baud rate, the device datum with its vertical adjustment and
// ellipsoidal altitude, and the auxiliary input and output ports. Used inside the
// communication options page and inside the port dialog.

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TConfigPuerto;

class TFrame_Propiedades_Comm : public QWidget {
public:
    explicit TFrame_Propiedades_Comm(QWidget* padre = nullptr);

    // Fills every control from port setting i.
    void Carga(int indice);
    // Stores the controls into the setting; false when the port or the protocol is
    // not valid.
    bool Guarda_En(TConfigPuerto& config);
    // Guarda_En on its own setting, then every port setting is written.
    bool Guarda();
    // Blank combos for the several-GPS mode.
    void Vacia();
    void Habilita(bool habilita);

    // Refills the combo (when asked) and selects the port code.
    void Llena_Puertos(QComboBox& combo, bool rellena, int32_t puerto, bool con_ninguno, const char* ruta = "");
    // The port code of the selected entry: -2 none or not valid.
    static int32_t Puerto_De_Combo(const QComboBox& combo);
    // The registry index of the selected protocol, -1 when none.
    int Protocolo_Elegido() const;

    QComboBox* ComboBoxCOM() const { return com_; }
    QComboBox* ComboBoxProt() const { return prot_; }
    QComboBox* ComboBoxBauds() const { return bauds_; }

private:
    void Llena_Baudios(bool de_carga);
    void Muestra_Extras();
    void ComboBoxCOMChange();
    void ComboBoxProtChange();
    void ComboBoxDatumGPSChange();
    // Asks a port number: true when the setting's port became it.
    bool Pide_Puerto();

    int indice_ = 0;
    int32_t puerto_ = 0;
    int32_t baudios_ = -1;
    bool cambiando_ = false;
    bool cargando_ = false;
    QLabel* label_port_;
    QLabel* label_prot_;
    QLabel* label_vel_;
    QLabel* comentario_;
    QComboBox* com_;
    QComboBox* prot_;
    QComboBox* bauds_;
    QWidget* extras_;
    QWidget* extras2_;
    QLabel* label_datum_;
    QComboBox* datum_;
    QLabel* label_vertical_;
    QLineEdit* vertical_;
    QCheckBox* elipsoidal_;
    QComboBox* aux_in_;
    QComboBox* aux_out_;
    QLabel* label_aux_in_;
    QLabel* label_aux_out_;
};
