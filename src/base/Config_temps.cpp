/*
 * Keeps a parsed value next to a setting's text, so that the text is parsed again only after
 * Texto_Cambiado has cleared analizado_.
 */
#include "base/Config_temps.h"

template <class V> V TConfigTextoValor<V>::Valor_De_Texto()
{
    const DString& text = Valor();
    TCriticalSectionULXEntra lock(Bloqueo());
    if (!analizado_) {
        valor_ = text == "@" ? defecto_ : Lee(text);
        analizado_ = true;
    }
    return valor_;
}

template <class V> void TConfigTextoValor<V>::Pon_Valor(const V& v)
{
    TCriticalSectionULXEntra lock(Bloqueo());
    // Pon may call Texto_Cambiado, so the value and its mark are set after it. It also takes
    // Bloqueo() again, which must therefore allow re-entry.
    TstringConfig::Pon(Texto(v));
    valor_ = v;
    analizado_ = true;
}

template <> TTemps TConfigTextoValor<TTemps>::Lee(const char* text)
{
    TTemps t;
    t.Lee_Texto_Config(text);
    return t;
}

template <> DString TConfigTextoValor<TTemps>::Texto(const TTemps& t)
{
    DString text;
    t.Texto_Config(text);
    return text;
}

template <> TDifTemps TConfigTextoValor<TDifTemps>::Lee(const char* text)
{
    TDifTemps d;
    d.Lee_Texto(text);
    return d;
}

template <> DString TConfigTextoValor<TDifTemps>::Texto(const TDifTemps& d)
{
    DString text;
    d.Texto_HMS(text, true, true, true);
    return text;
}

// The member templates are defined only in this source, so both kinds are instantiated here for
// the linker.
template class TConfigTextoValor<TTemps>;
template class TConfigTextoValor<TDifTemps>;
