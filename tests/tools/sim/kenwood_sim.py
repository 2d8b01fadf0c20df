#!/usr/bin/python3
"""A Kenwood radio on a pseudo-terminal: it streams the sentences of FIXTURE (its own
GPS positions and the WPL reports of other stations, one sentence a line) in a loop.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sim_comun as c  # noqa: E402


class Kenwood(c.Emisor):
    __doc__ = __doc__


if __name__ == "__main__":
    c.principal(Kenwood)
