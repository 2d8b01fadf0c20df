"""What the landscape scripts share: the conversions between UTM 31 N and degrees on
WGS 84, longitude first."""

from osgeo import osr

_UTM = osr.SpatialReference()
_UTM.ImportFromEPSG(32631)
_GEO = osr.SpatialReference()
_GEO.ImportFromEPSG(4326)
for _s in (_UTM, _GEO):
    _s.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
A_GEO = osr.CoordinateTransformation(_UTM, _GEO)
A_UTM = osr.CoordinateTransformation(_GEO, _UTM)
