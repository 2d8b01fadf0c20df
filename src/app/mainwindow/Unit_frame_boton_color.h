#pragma once
// A colour picker for option pages: a button showing the colour as a swatch opens a
// menu of the basic palette and an entry for any other colour; a box may mark the
// colour as transparent. The basic palette is shared by every colour button and
// dialog through the setting Colores/Basic_Colors.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMenu;

namespace Ui {
class TFrame_Boton_Color;
}

// The basic palette as the setting keeps it ("%06X" values joined by ","), at most
// 16 colours; writing stores it at once and makes it the running program's palette.
std::vector<uint32_t> Lee_Colores_Basicos();
void Guarda_Colores_Basicos(const std::vector<uint32_t>& colores);
// The colour dialog on the colour with the palette as its custom colours; true on
// OK with the chosen colour and the dialog's custom colours.
bool Pide_Color_Paleta(uint32_t& color, std::vector<uint32_t>& paleta, QWidget* padre);

class TFrame_Boton_Color : public QWidget {
public:
    static constexpr int Max_Colores = 16;
    // Marks the caption of a palette item (the items are drawn, never captioned).
    static constexpr char16_t Marca_Paleta = 0xAC;

    explicit TFrame_Boton_Color(QWidget* parent = nullptr);
    ~TFrame_Boton_Color() override;

    // Without a label text the label hides and the button moves to the left edge.
    void Inicializa(uint32_t color, bool transparente, const char* texto_label, bool muestra_transparente);
    uint32_t Retorna_Color() const { return color_; }
    bool Transparente() const { return transparente_; }

    void BotColorClick();
    void CheckBoxTranspaClick();
    // The palette menu, built by BotColorClick.
    QMenu& Menu_Colores() { return *menu_; }

    std::function<void(TFrame_Boton_Color*)> Cambiado;

protected:
    // The colour dialog on the colour with the palette as its custom colours; true on
    // OK with the chosen colour and the dialog's custom colours.
    virtual bool Pide_Color(uint32_t& color, std::vector<uint32_t>& paleta);

private:
    void Crea_Muestra();
    void Elige_Paleta(uint32_t color);
    void Elige_Otro();

    std::unique_ptr<Ui::TFrame_Boton_Color> ui_;
    std::unique_ptr<QMenu> menu_;
    uint32_t color_ = 0;
    bool transparente_ = false;
    // Where the form places the button beside its label.
    int x_boton_ = 0;
};
