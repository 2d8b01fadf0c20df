#!/usr/bin/python3
"""An APRS radio modem on a pseudo-terminal: it sends the packet lines of FIXTURE
(one a line; blank lines and lines starting with "#" are skipped) in a loop, one
every 50 ms. Faults: garbage, nak (a line no form decodes), silence, close."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sim_comun as c  # noqa: E402


class Aprs(c.Emisor):
    __doc__ = __doc__
    RECHAZO = b"N0CALL>APRS:>no position here\r\n"

    def __init__(self):
        super().__init__()
        with open(self.args.fixture, encoding="latin-1") as f:
            self.lineas = [l.rstrip("\r\n") for l in f if l.strip() and not l.startswith("#")]


if __name__ == "__main__":
    c.principal(Aprs)
