#pragma once
// Date-time and time-difference settings: a text item ("@" while the default holds)
// and the value it stands for.

#include "base/Configuracion.h"
#include "base/Temps.h"

// A text item that stands for a value of type V; "@" means the default.
template <class V> class TConfigTextoValor : public TstringConfig {
public:
    TConfigTextoValor(TConfiguracion* store, const char* section, const char* key, const V& def)
        : TstringConfig(store, section, key, "@"), defecto_(def), valor_(def)
    {
    }

protected:
    V Valor_De_Texto();
    void Pon_Valor(const V& v);
    void Texto_Cambiado() override { analizado_ = false; }

private:
    // The text forms of V, one pair for each kind of value.
    static V Lee(const char* text);
    static DString Texto(const V& v);

    V defecto_;
    V valor_;
    bool analizado_ = false;
};

class TTempsConfig : public TConfigTextoValor<TTemps> {
public:
    using TConfigTextoValor<TTemps>::TConfigTextoValor;
    TTemps Valor_Temps() { return Valor_De_Texto(); }
    void Pon(const TTemps& t) { Pon_Valor(t); }
};

class TDifTempsConfig : public TConfigTextoValor<TDifTemps> {
public:
    using TConfigTextoValor<TDifTemps>::TConfigTextoValor;
    TDifTemps Valor_Dif() { return Valor_De_Texto(); }
    void Pon(const TDifTemps& d) { Pon_Valor(d); }
};
