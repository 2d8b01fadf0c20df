#!/usr/bin/python3
"""A Silva device on a pseudo-terminal: it answers $PSILSID with $PSILDID and streams
the NMEA position sentences of FIXTURE (an NMEA log, one sentence a line) in a loop.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sim_comun as c  # noqa: E402


class Silva(c.Emisor):
    __doc__ = __doc__

    def responde(self, linea):
        f = c.campos(linea)
        if f and f[0] == "PSILSID":
            self.linea.escribe(c.sentencia("PSILDID", "Silva Multinavigator", "2.1"))


if __name__ == "__main__":
    c.principal(Silva)
