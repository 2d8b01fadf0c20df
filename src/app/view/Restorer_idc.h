#pragma once
// TRestorerIDC: releases a drawing context's pen, brush and font when made and when
// it goes, so that a mouse operation starts and ends with no drawing object selected.

#include "drawing/Idc.h"

class TRestorerIDC {
public:
    explicit TRestorerIDC(IDC& dc) : dc_(dc) { Libera(); }
    ~TRestorerIDC() { Libera(); }
    TRestorerIDC(const TRestorerIDC&) = delete;
    TRestorerIDC& operator=(const TRestorerIDC&) = delete;

private:
    void Libera()
    {
        dc_.Libera_Pluma();
        dc_.Libera_Brocha();
        dc_.Libera_Fuente();
    }
    IDC& dc_;
};
