#pragma once
// The settings of the tracking and track-upload services beside the program's own:
// the friends account server and the user's account there, the exchange log, and
// the upload account of the track-upload service. Items of the program's settings
// object (ConfigGPS), made on first use; all empty or off by default.

#include "base/Configuracion.h"

struct TAjustesSeguimiento {
    explicit TAjustesSeguimiento(TConfiguracion* c)
        : Friends_Host{c, "GPRS", "GPRS_Friends_Host", ""}, Account_Login{c, "GPRS", "GPRS_Account_Login", ""},
          Account_Name{c, "GPRS", "GPRS_Account_Name", ""}, Trace{c, "GPRS", "GPRS_Trace", false},
          Trazium_Host{c, "Trazium", "Trazium_Host", ""}, Trazium_FTP_Host{c, "Trazium", "Trazium_FTP_Host", ""},
          Trazium_FTP_User{c, "Trazium", "Trazium_FTP_User", ""},
          Trazium_FTP_Password{c, "Trazium", "Trazium_FTP_Password", ""}
    {
    }
    TstringConfig Friends_Host;
    TstringConfig Account_Login;
    TstringConfig Account_Name;
    // Writes the exchanges with the tracking server to "regInterMLP.log".
    TboolConfig Trace;
    TstringConfig Trazium_Host;
    TstringConfig Trazium_FTP_Host;
    TstringConfig Trazium_FTP_User;
    TPasswordConfig Trazium_FTP_Password;
};

// The items on the current settings object (made again when that object changes).
TAjustesSeguimiento& Ajustes_Seguimiento();
