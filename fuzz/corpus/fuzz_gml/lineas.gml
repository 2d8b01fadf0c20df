<?xml version="1.0" encoding="UTF-8"?>
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml">
  <gml:boundedBy><gml:Box srsName="EPSG:4326"><gml:coordinates>2,41 3,42</gml:coordinates></gml:Box></gml:boundedBy>
  <gml:featureMember>
    <Road>
      <rtn1>Main road</rtn1>
      <gml:multiLineStringProperty>
        <gml:MultiLineString srsName="urn:ogc:def:crs:EPSG::4326">
          <gml:lineStringMember><gml:LineString><gml:coordinates>41.3,2.5 41.35,2.6</gml:coordinates></gml:LineString></gml:lineStringMember>
        </gml:MultiLineString>
      </gml:multiLineStringProperty>
    </Road>
  </gml:featureMember>
  <gml:featureMember>
    <Area>
      <gml:multiPolygonProperty>
        <gml:MultiPolygon srsName="EPSG:32631">
          <gml:polygonMember><gml:Polygon><gml:outerBoundaryIs><gml:LinearRing>
            <gml:coordinates cs=" " ts=";">500000 4650000;510000 4650000;510000 4660000;500000 4650000</gml:coordinates>
          </gml:LinearRing></gml:outerBoundaryIs></gml:Polygon></gml:polygonMember>
        </gml:MultiPolygon>
      </gml:multiPolygonProperty>
    </Area>
  </gml:featureMember>
</gml:FeatureCollection>
